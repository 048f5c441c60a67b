#pragma once
// The player services of the start scene: the game-services manager, the weekly reset clock and the rating
// prompt with its window. Each keeps itself across scene changes.
namespace content {

void AddPlayerServices();

}  // namespace content
