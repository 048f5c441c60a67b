#pragma once
// The decals' pictures, drawn in code: for each decal of the catalogue its texture ("Decals/<name>"), which
// the car bodies' paint shows on their flanks in the garage and in the race, and its icon
// ("DecalIcons/<name>") for the garage's decal tab. White where the decal's tint is to show.
namespace content {

void RegisterDecalImages();

}  // namespace content
