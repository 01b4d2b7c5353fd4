/*
 * A strip holding a bar with no range, a text and a Cancel button, hidden until Start shows it.
 * Cancel calls m_cancelHandler when one is set; SetCancelling shows "Cancelling..." and disables
 * the button until the next Start enables it again, and Stop only hides the strip, leaving the
 * text as it was.
 */
#include "BusyIndicator.h"

#include "AssistantButton.h"
#include "TrellisIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CEventBusyIndicator::CEventBusyIndicator(QWidget* parent)
    : QWidget(parent), m_text(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(KVR_MakeAssistantButton(TRELLIS_BITMAP_PROMPT_CANCEL, QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("busyIndicator"));
    m_cancel->setObjectName(QStringLiteral("busyCancel"));
    m_text->setTextFormat(Qt::PlainText);
    // An ignored width lets a long text be cut off rather than widen the window; the full text is
    // in the tooltip.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // No range: the bar moves to and fro while the wait lasts.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setMaximumWidth(80);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_cancel);
    // The click does nothing while no handler is set.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_cancelHandler)
            m_cancelHandler();
    });
    hide();
}

void CEventBusyIndicator::Start(const QString& text, const QString& details)
{
    m_text->setText(text);
    // Without details, the tooltip repeats the text.
    m_text->setToolTip(details.isEmpty() ? text : details);
    m_cancel->setEnabled(true);
    show();
}

void CEventBusyIndicator::SetCancelling()
{
    m_text->setText(QStringLiteral("Cancelling..."));
    m_cancel->setEnabled(false);
}

void CEventBusyIndicator::Stop()
{
    hide();
}
