/*
 * Shows one row per sound setting: a list of choices, a Play button and a button to pick another
 * file. FillChoices rebuilds a row from its stored setting, so the list shows exactly what was
 * stored, including a file from elsewhere. Choosing from the list or picking a file writes the
 * setting first and then refills the row.
 */
#include "SoundsPage.h"

#include "PreferencesLayout.h"
#include "TextBytes.h"
#include "TrellisGroupBox.h"
#include "operations/ModalInterfaceCount.h"
#include "operations/SoundPlayer.h"
#include "settings/DirectoryCatalog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString ChoiceText(const std::string& setting)
{
    // Only the no-sound entry gets display text; media names and paths appear as stored.
    return setting == KVR_NO_SOUND ? QStringLiteral("No sound") : kvr::ToQString(setting);
}

} // namespace

CSoundsPage::CSoundsPage(QWidget* parent) : QWidget(parent)
{
    QGroupBox* sounds = Trellis_MakeGroupBox(QStringLiteral("Sounds"), this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // Index i ties together grid row i, the object names ending in i, and entry i of the sound
    // settings table.
    for (std::size_t index = 0; index < m_choices.size(); ++index) {
        const KVR_SOUNDSETTING& sound = KVR_GetSoundSettings()[index];
        const int row = static_cast<int>(index);
        auto* choices = new QComboBox(sounds);
        choices->setObjectName(QStringLiteral("sound%1").arg(index));
        auto* label = new QLabel(QString::fromUtf8(sound.title) + QLatin1Char(':'), sounds);
        label->setBuddy(choices);
        auto* play =
            new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Play"), sounds);
        play->setObjectName(QStringLiteral("play%1").arg(index));
        play->setToolTip(QStringLiteral("Play this sound"));
        auto* browse = new QPushButton(QStringLiteral("Other File..."), sounds);
        browse->setObjectName(QStringLiteral("browse%1").arg(index));
        browse->setToolTip(QStringLiteral("Choose a sound file from another folder"));
        grid->addWidget(label, row, 0);
        grid->addWidget(choices, row, 1);
        grid->addWidget(play, row, 2);
        grid->addWidget(browse, row, 3);
        m_choices[index] = choices;
        m_play[index] = play;
        // Called after m_play[index] is set, because FillChoices enables or disables that button.
        FillChoices(index);

        // activated fires on user choices only, so the index changes FillChoices makes do not
        // write the setting.
        connect(choices, &QComboBox::activated, this, [this, index] {
            KVR_GetSoundSettings()[index].set(m_choices[index]->currentData().toByteArray().toStdString());
            FillChoices(index);
        });
        connect(play, &QPushButton::clicked, this,
                [index] { kvr::PlaySoundSetting(KVR_GetSoundSettings()[index].get()); });
        connect(browse, &QPushButton::clicked, this, [this, index] { Browse(index); });
    }
    static_cast<QVBoxLayout*>(sounds->layout())->addLayout(grid);
    sounds->layout()->addWidget(
        KVR_MakePreferencesNote(QStringLiteral("The sounds of the list are the .wav files in %1.")
                                    .arg(kvr::ToQString(KVRDC_GetDirMedia())),
                                sounds));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sounds);
    layout->addStretch();
}

void CSoundsPage::FillChoices(std::size_t index)
{
    const std::string current = KVR_GetSoundSettings()[index].get();
    QComboBox* choices = m_choices[index];
    // Signals are blocked so that clear and the refill emit nothing while the current index moves.
    const QSignalBlocker blocker(choices);
    choices->clear();
    for (const std::string& choice : KVR_GetSoundChoices(current)) {
        choices->addItem(ChoiceText(choice), QByteArray::fromStdString(choice));
        if (choice == current)
            choices->setCurrentIndex(choices->count() - 1);
    }
    m_play[index]->setEnabled(current != KVR_NO_SOUND);
}

void CSoundsPage::Browse(std::size_t index)
{
    // The modal interface count covers only the file dialog.
    KVR_AddModalInterfaceCount();
    const QString file =
        QFileDialog::getOpenFileName(window(), QStringLiteral("Choose A Sound"),
                                     kvr::ToQString(KVRDC_GetDirMedia()), QStringLiteral("Sounds (*.wav)"));
    KVR_RemoveModalInterfaceCount();
    if (file.isEmpty())
        return;
    // A refused file has already been reported by KVR_SoundSettingForFile, and the setting and
    // list stay as they were.
    if (const std::optional<std::string> setting = KVR_SoundSettingForFile(kvr::ToBytes(file), window())) {
        KVR_GetSoundSettings()[index].set(*setting);
        FillChoices(index);
    }
}
