#pragma once
// The race display's small pictures, drawn in code: the clock icon in green and red ("UI/clock_green",
// "UI/clock_red") and the heart of the lives row ("UI/heart").
namespace content {

inline constexpr const char* kHeartImage = "UI/heart";

void RegisterRaceImages();

}  // namespace content
