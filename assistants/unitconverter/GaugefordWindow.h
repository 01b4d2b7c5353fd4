#pragma once

#include "TrellisAssistantWindow.h"
#include "UnitConverter.h"

#include <array>

class CTrellisPushPinButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

/// The unit converter window: a category, and two sides, each a value and a list of units; typing
/// in either side converts into the other (CUnitConverter does the work). It opens with the
/// category, units and values of the last run and stores them when it is destroyed; the push pin
/// keeps it above other windows. Escape does not close it.
class CGaugefordWindow : public CTrellisAssistantWindow
{
public:
    CGaugefordWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CGaugefordWindow() override;
    CGaugefordWindow(const CGaugefordWindow&) = delete;
    CGaugefordWindow& operator=(const CGaugefordWindow&) = delete;

    const CUnitConverter& GetConverter() const { return m_converter; }

private:
    QWidget* MakeSide(CUnitConverter::Side side);
    void FillUnitLists();
    /// Shows the converter's values, units and problem in the widgets.
    void ShowConverter();
    void SetStayOnTop(bool stayOnTop);

    CUnitConverter m_converter;
    QComboBox* m_category;
    std::array<QLineEdit*, 2> m_values{};
    std::array<QListWidget*, 2> m_units{};
    QLabel* m_problem;
    CTrellisPushPinButton* m_stayOnTop;
};
