#pragma once
// Object templates the game loads by resource path.
namespace content {

void RegisterTemplates();

}  // namespace content
