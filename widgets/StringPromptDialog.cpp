#include "StringPromptDialog.h"

#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The prompt's width when it opens; narrower would cut the text a name usually has.
constexpr int InitialWidth = 340;

} // namespace

CTrellisStringPromptDialog::CTrellisStringPromptDialog(const std::string& title, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this)),
      m_okButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_PROMPT_OK), tr("OK"), this)),
      m_cancelButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_PROMPT_CANCEL), tr("Cancel"), this))
{
    setWindowTitle(kvr::ToQString(title));
    m_edit->setObjectName(QStringLiteral("stringEdit"));
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_okButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);

    connect(m_edit, &QLineEdit::textChanged, this, &CTrellisStringPromptDialog::OnChangeString);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Only the width may change: the height stays what the layout needs.
    setMinimumWidth(InitialWidth);
    setFixedHeight(sizeHint().height());
    resize(InitialWidth, height());
    OnChangeString();
}

void CTrellisStringPromptDialog::SetText(const std::string& text)
{
    m_edit->setText(kvr::ToQString(text));
    // setText emits textChanged only when the text differs; the rule must hold in any case.
    OnChangeString();
}

void CTrellisStringPromptDialog::accept()
{
    // The disabled OK button already guards the user; this guards callers of accept() as well.
    if (!m_text.empty())
        QDialog::accept();
}

void CTrellisStringPromptDialog::OnChangeString()
{
    m_text = kvr::ToBytes(m_edit->text());
    m_okButton->setEnabled(!m_text.empty());
}
