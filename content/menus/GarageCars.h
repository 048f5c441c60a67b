#pragma once
// The showroom models "Garage/<name>" of every player car of the catalogue: a low-poly body in the car's
// first paint with cabin, lights and four wheels, and its GarageCar component.
namespace content {

void RegisterGarageCars();

}  // namespace content
