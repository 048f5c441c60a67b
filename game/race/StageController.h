#pragma once
// The story stage being raced. Its stage id is also the row key of the stage and cash tables in every play
// mode, so it matters outside the story mode too.
class StageController {
public:
    static int s_currentStageID;
};
