#pragma once
// The rating window: the question (rate now, write feedback, later), the feedback form sent by e-mail, and
// the thanks panel where the configured reward is claimed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"

class RaterWindowNew : public engine::Component {
public:
    static constexpr const char* OfferPrefsKey = "availableRaterShopOffer";
    static constexpr const char* FeedbackSubject = "Feedback";

    // Set in the scene.
    engine::Ref<engine::Object> main;
    engine::Ref<engine::Object> feedback;
    engine::Ref<engine::Object> thanks;
    engine::Ref<engine::InputField> message;
    std::vector<engine::Ref<engine::TextMesh>> hardText;
    std::vector<engine::Ref<engine::TextMesh>> softText;

    int hard = 0;
    int soft = 0;

    void RateHighClick();
    void FeedbackClick();
    void SendClick();
    void ClaimClick();
    void RateLater();
    void ShowThank();
    void ShopThanks();

    // "main", "feedback", "thanks" or "" while closed.
    std::string Panel() const;

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The back key counts as "later".
    void Update() override;

private:
    void Close();
};
