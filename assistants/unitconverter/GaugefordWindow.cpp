/*
 * Builds the unit converter window: a category box, two sides of a value field and a unit list, an
 * exchange button, a problem label, and help and close buttons. Each user action passes its input
 * to m_converter and then calls ShowConverter, which copies the converter's texts, units and
 * problem back into the widgets. Widget signals are blocked while code fills the widgets, so those
 * changes are not fed back as input. The state is loaded from the settings at construction and
 * stored at destruction; the push pin has a setting of its own.
 */
#include "GaugefordWindow.h"

#include "ConverterSettings.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "TrellisPushPinButton.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives "name (symbol)", such as "Kilometre (km)".
QString UnitText(const gaugeford::Unit& unit)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(unit.name), QString::fromUtf8(unit.symbol));
}

} // namespace

CGaugefordWindow::CGaugefordWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow), m_category(new QComboBox(this)),
      m_problem(new QLabel(this)), m_stayOnTop(new CTrellisPushPinButton(this))
{
    setWindowTitle(QStringLiteral("Unit Converter Assistant"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_UNITCONVERTER));

    // The rows follow the order of Categories(), so a row index of the box is the category index
    // that SetCategory takes and GetCategoryIndex returns.
    for (const gaugeford::Category& category : gaugeford::Categories())
        m_category->addItem(QString::fromUtf8(category.name));
    auto* categoryLabel = new QLabel(QStringLiteral("&Category:"), this);
    categoryLabel->setBuddy(m_category);
    m_stayOnTop->Init();
    m_stayOnTop->setToolTip(QStringLiteral("Keep this window above the other windows"));
    m_stayOnTop->setAccessibleName(QStringLiteral("Stay on top"));
    const int rowHeight = m_category->sizeHint().height();
    // The pin matches the box's row height and is 8 pixels wider.
    m_stayOnTop->setFixedSize(rowHeight + 8, rowHeight);
    auto* top = new QHBoxLayout;
    top->addWidget(categoryLabel);
    top->addWidget(m_category, 1);
    top->addSpacing(12);
    top->addWidget(m_stayOnTop);

    auto* swap = new QToolButton(this);
    swap->setText(QStringLiteral("\u21C4"));
    swap->setToolTip(QStringLiteral("Exchange the two sides"));
    swap->setAccessibleName(QStringLiteral("Exchange the two sides"));
    auto* sides = new QGridLayout;
    // MakeSide fills m_values and m_units, so both sides must be made before tabOrder reads them.
    sides->addWidget(MakeSide(CUnitConverter::LEFT), 0, 0);
    sides->addWidget(swap, 0, 1, Qt::AlignTop);
    sides->addWidget(MakeSide(CUnitConverter::RIGHT), 0, 2);
    sides->setColumnStretch(0, 1);
    sides->setColumnStretch(2, 1);

    m_problem->setWordWrap(true);
    m_problem->setObjectName(QStringLiteral("problem"));
    auto* help = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_HELP), QStringLiteral("&Help"), this);
    auto* close = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), QStringLiteral("Cl&ose"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_problem, 1);
    bottom->addWidget(help);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(sides, 1);
    layout->addLayout(bottom);

    QWidget* const tabOrder[] = {m_category,
                                 m_values[CUnitConverter::LEFT],
                                 m_units[CUnitConverter::LEFT],
                                 swap,
                                 m_values[CUnitConverter::RIGHT],
                                 m_units[CUnitConverter::RIGHT],
                                 m_stayOnTop,
                                 help,
                                 close};
    // Starting at 1 links each widget to the one before it in the list.
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        QWidget::setTabOrder(tabOrder[index - 1], tabOrder[index]);

    // The unit lists are refilled before ShowConverter, because ShowConverter selects rows by
    // index in lists that must already hold the new category's units.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_converter.SetCategory(index);
        FillUnitLists();
        ShowConverter();
    });
    connect(swap, &QToolButton::clicked, this, [this] {
        m_converter.Swap();
        ShowConverter();
    });
    connect(help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_UNITCONVERTER); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    KVR_AddHelpKey(this, KVR_HELPTOPIC_UNITCONVERTER);

    // The loaded state goes into the converter first. The blocker stops setCurrentIndex from
    // running the currentIndexChanged lambda, so the loaded units reach the widgets without
    // another SetCategory call.
    m_converter.SetState(LoadConverterState());
    {
        const QSignalBlocker blocker(m_category);
        m_category->setCurrentIndex(m_converter.GetCategoryIndex());
    }
    FillUnitLists();
    ShowConverter();
    m_stayOnTop->SetCheck(KVR_GetRegGaugefordStayOnTop());
    // The flag is set before the window is first shown. The toggled connection is made after
    // SetCheck, so loading the setting never writes it back through SetStayOnTop.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_stayOnTop->GetCheck());
    connect(m_stayOnTop, &QAbstractButton::toggled, this, &CGaugefordWindow::SetStayOnTop);
    // The left value starts focused with its text selected, so typing replaces it.
    m_values[CUnitConverter::LEFT]->setFocus();
    m_values[CUnitConverter::LEFT]->selectAll();
    resize(560, 380);
}

CGaugefordWindow::~CGaugefordWindow()
{
    // Whatever the converter holds at destruction becomes the state that the next construction
    // loads.
    StoreConverterState(m_converter.GetState());
}

QWidget* CGaugefordWindow::MakeSide(CUnitConverter::Side side)
{
    // The column is parented to the window. Each lambda captures side by value, so input from each
    // side goes to its own slot of the converter.
    auto* column = new QWidget(this);
    auto* value = new QLineEdit(column);
    value->setAlignment(Qt::AlignRight);
    value->setPlaceholderText(QStringLiteral("Value"));
    value->setAccessibleName(side == CUnitConverter::LEFT ? QStringLiteral("Left value")
                                                          : QStringLiteral("Right value"));
    auto* units = new QListWidget(column);
    units->setAccessibleName(side == CUnitConverter::LEFT ? QStringLiteral("Left unit")
                                                          : QStringLiteral("Right unit"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(value);
    layout->addWidget(units, 1);

    // textEdited, not textChanged: only the user's typing makes a side the source.
    connect(value, &QLineEdit::textEdited, this, [this, side](const QString& text) {
        m_converter.SetText(side, text);
        ShowConverter();
    });
    // currentRowChanged also fires on changes made by code, which is why FillUnitLists and
    // ShowConverter block this list's signals.
    connect(units, &QListWidget::currentRowChanged, this, [this, side](int row) {
        m_converter.SetUnit(side, row);
        ShowConverter();
    });
    m_values[side] = value;
    m_units[side] = units;
    return column;
}

void CGaugefordWindow::FillUnitLists()
{
    for (QListWidget* list : m_units) {
        // Clearing and refilling can move the current row, and without the blocker that signal
        // would reach SetUnit while the list is half filled.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const gaugeford::Unit& unit : m_converter.GetCategory().units)
            list->addItem(UnitText(unit));
    }
}

void CGaugefordWindow::ShowConverter()
{
    for (const CUnitConverter::Side side : {CUnitConverter::LEFT, CUnitConverter::RIGHT}) {
        // The side being typed in keeps its text (and so its cursor) untouched.
        if (m_values[side]->text() != m_converter.GetText(side))
            m_values[side]->setText(m_converter.GetText(side));
        // Without the blocker, setting the row would call SetUnit and ShowConverter again from
        // inside ShowConverter.
        const QSignalBlocker blocker(m_units[side]);
        m_units[side]->setCurrentRow(m_converter.GetUnit(side));
    }
    m_problem->setText(m_converter.GetProblem());
}

void CGaugefordWindow::SetStayOnTop(bool stayOnTop)
{
    // The setting is written first, so it is kept even though the window is then rebuilt.
    KVR_SetRegGaugefordStayOnTop(stayOnTop);
    const bool visible = isVisible();
    // Changing the window's flags hides it; it comes back where it was.
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    // A window that was hidden stays hidden when the pin is toggled.
    if (visible)
        show();
}
