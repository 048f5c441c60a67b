#pragma once
// A font label that also shows the text of a localization id, optionally formatted with parameters, with its
// font size scaled by the text's size factor.
#include <string>
#include <vector>

#include "game/Zarn/Localization/IFontLabel.h"

namespace Zarn::Localization {

class ILocalizedLabel : public virtual IFontLabel {
public:
    using IFontLabel::Refresh;
    virtual void Refresh(const std::string& id) = 0;
    virtual void Refresh(const std::string& id, const std::vector<std::string>& locParams) = 0;
    virtual void RefreshExplicit(const std::string& text) = 0;
    virtual bool IsReferenceSizeMatched() const = 0;
    virtual void MatchReferenceSizeToCurrent() = 0;
};

}  // namespace Zarn::Localization
