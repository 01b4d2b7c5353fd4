#include "TrellisPushPinButton.h"

#include "TrellisIcons.h"

CTrellisPushPinButton::CTrellisPushPinButton(QWidget* parent) : CTrellisButton(parent)
{
    // The button's own toggling is the pin's rule: it toggles only when released over the button.
    setCheckable(true);
    connect(this, &QAbstractButton::toggled, this, &CTrellisPushPinButton::UpdateButton);
}

void CTrellisPushPinButton::Init()
{
    m_pinned = Trellis_LoadIcon(TRELLIS_BITMAP_PUSHPIN_PINNED);
    m_released = Trellis_LoadIcon(TRELLIS_BITMAP_PUSHPIN_RELEASED);
    UpdateButton();
}

void CTrellisPushPinButton::SetCheck(bool checked)
{
    setChecked(checked);
    UpdateButton();
}

void CTrellisPushPinButton::UpdateButton()
{
    setIcon(isChecked() ? m_pinned : m_released);
    update();
}
