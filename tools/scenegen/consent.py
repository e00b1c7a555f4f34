"""The consent dialog: shown at the first start-up (start-up scene) and reopened from the settings panel's
privacy row (menu scene), with the link to the privacy policy on it both times."""

import ui

TEXT = ("Curbside is free thanks to ads. May our ad partners use your data to show ads that suit you? You can "
        "read how we handle it in our privacy policy.")


def dialog(agree, decline, policy):
    """The dialog with its buttons bound to `agree`, `decline` and `policy` (the privacy-policy link)."""
    return ui.dialog("ConsentDialog", "YOUR DATA, YOUR CHOICE", [
        ui.label("Text", TEXT, "center", (0, 62), (680, 150), 28),
        ui.button("PrivacyButton", "PRIVACY POLICY", policy, "center", (0, -62), (300, 84), "grey", font=24),
        ui.button("AgreeButton", "AGREE", agree, "bottom", (150, 30), (260, 80), "green"),
        ui.button("DeclineButton", "DECLINE", decline, "bottom", (-150, 30), (260, 80), "grey"),
    ], size=(760, 480))
