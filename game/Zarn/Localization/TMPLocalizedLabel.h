#pragma once
// The plain label: the text of an id on a canvas text, with no font or size handling; a language switch
// leaves it (its owner refreshes it).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TMPLocalizedLabel : public engine::Component {
public:
    // Set in the scene; the canvas text of the label's own object when left empty.
    engine::Ref<engine::Text> display;
    std::string localizationId;

    void Refresh();
    void Refresh(const std::string& id);

protected:
    void Awake() override;
    void Start() override { Refresh(); }
};
