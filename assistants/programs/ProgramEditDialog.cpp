/*
 * Adds a program's path and arguments to the shared event edit dialog. The constructor adds the
 * extra rows to the base's fields and body layouts. LoadFields and StoreFields copy between these
 * widgets and a CKVREventProgram. CanAccept and UpdateControls both test for a path that is not
 * blank. Test Execution first stores the fields into the base's working copy and then runs that
 * copy, so the edit as shown is what starts, saved or not.
 */
#include "ProgramEditDialog.h"

#include "AssistantButton.h"
#include "OneLineText.h"
#include "ProgramAssistantKind.h"
#include "TextBytes.h"
#include "events/KVREventProgram.h"
#include "operations/ExecuteProgram.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CProgramEditDialog::CProgramEditDialog(QWidget* parent)
    : CEventEditDialog(GetProgramAssistantKind(), parent), m_path(new QLineEdit(this)),
      m_browse(KVR_MakeAssistantButton(0, QStringLiteral("..."), this)), m_arguments(new QLineEdit(this)),
      m_testExecution(KVR_MakeAssistantButton(0, QStringLiteral("Test Execution"), this))
{
    m_path->setObjectName(QStringLiteral("path"));
    m_browse->setObjectName(QStringLiteral("browsePath"));
    m_arguments->setObjectName(QStringLiteral("arguments"));
    m_testExecution->setObjectName(QStringLiteral("testExecution"));
    // Without this, pressing Enter while either button has focus would press that button instead
    // of the dialog's default button.
    m_browse->setAutoDefault(false);
    m_testExecution->setAutoDefault(false);
    m_browse->setToolTip(QStringLiteral("Choose the program or document"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    GetFieldsLayout()->addRow(QStringLiteral("Path:"), pathRow);
    GetFieldsLayout()->addRow(QStringLiteral("Arguments:"), m_arguments);
    auto* testRow = new QHBoxLayout;
    testRow->addStretch();
    testRow->addWidget(m_testExecution);
    GetBodyLayout()->addLayout(testRow);

    AddToolTip(m_path, "Path of the program to execute.  This can be an\n"
                       "executable ( program file with the extension .exe )\n"
                       "or any other files associated with a program.");
    AddToolTip(m_arguments, "The arguments are added to the command line.\n"
                            "They are optional and depend on the path.");
    AddToolTip(m_testExecution, "Used to test the execution of the program pointed\n"
                                "by the Path and the Arguments.");

    connect(m_path, &QLineEdit::textChanged, this, &CProgramEditDialog::UpdateEnabling);
    connect(m_browse, &QPushButton::clicked, this, &CProgramEditDialog::BrowsePath);
    connect(m_testExecution, &QPushButton::clicked, this, &CProgramEditDialog::TestExecution);
}

void CProgramEditDialog::BrowsePath()
{
    // Every file, with or without an extension: "*.*" would hide most programs here.
    const QString start = m_path->text().isEmpty() ? QString() : QFileInfo(m_path->text()).absolutePath();
    // The file dialog opens in the folder of the current path, for example /opt/tools for
    // /opt/tools/run. With an empty field the start is an empty QString, and the file dialog picks
    // its own folder.
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Path"), start, QStringLiteral("All Files (*)"));
    // A cancelled file dialog returns an empty string, which leaves the field as it was.
    if (!path.isEmpty())
        m_path->setText(QDir::toNativeSeparators(path));
}

void CProgramEditDialog::TestExecution()
{
    // The working copy must hold the fields as shown before it runs; otherwise the test would
    // start what was last stored.
    StoreDialog();
    // The cast relies on this dialog's working copy being a program event.
    KVR_ExecuteProgram(static_cast<const CKVREventProgram*>(&WorkingCopy()), this);
}

void CProgramEditDialog::LoadFields(const CKVREvent& event)
{
    const auto& program = static_cast<const CKVREventProgram&>(event);
    m_path->setText(kvr::ToQString(program.GetProgramPath()));
    m_arguments->setText(kvr::ToQString(program.GetProgramArguments()));
}

void CProgramEditDialog::StoreFields(CKVREvent& event)
{
    auto& program = static_cast<CKVREventProgram&>(event);
    // Both fields pass through kvr::ToBytes and kvr::WithoutLineBreaks before they reach the
    // program record.
    program.SetProgramPath(kvr::WithoutLineBreaks(kvr::ToBytes(m_path->text())));
    program.SetProgramArguments(kvr::WithoutLineBreaks(kvr::ToBytes(m_arguments->text())));
}

bool CProgramEditDialog::CanAccept() const
{
    // A path of blanks only counts as no path: "   " trims to empty, so OK is refused.
    return !m_path->text().trimmed().isEmpty();
}

void CProgramEditDialog::UpdateControls()
{
    // Uses the same rule as CanAccept, so Test Execution is enabled exactly when OK's path test
    // passes.
    m_testExecution->setEnabled(!m_path->text().trimmed().isEmpty());
}
