#pragma once

#include "TrellisButton.h"

/// A toggle shown as a push pin: pinned while checked, released otherwise. A press followed by a
/// release over the button toggles it; releasing elsewhere leaves it as it was. The button looks
/// raised unless it is checked or being pressed with the cursor over it.
class CTrellisPushPinButton : public CTrellisButton
{
    Q_OBJECT

public:
    explicit CTrellisPushPinButton(QWidget* parent = nullptr);

    /// Loads the two pin pictures and shows the one of the current state.
    void Init();
    bool GetCheck() const { return isChecked(); }
    void SetCheck(bool checked);
    bool IsMouseOver() const { return underMouse(); }
    /// Shows the picture and face of the current state.
    void UpdateButton();

private:
    QIcon m_pinned;
    QIcon m_released;
};
