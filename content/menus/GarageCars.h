#pragma once
// The showroom models "Garage/<name>" of every player car of the catalogue: the race car's body (paint,
// glass, trim, lamps) in the car's first paint, four wheels, and its GarageCar component.
namespace content {

void RegisterGarageCars();

}  // namespace content
