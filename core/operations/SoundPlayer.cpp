#include "operations/SoundPlayer.h"

#include "settings/DirectoryCatalog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace kvr {
namespace {

std::function<void(const std::string&)> testPlayer;

bool IsAbsoluteSoundPath(const std::string& setting)
{
#ifdef _WIN32
    return setting.size() > 1 && setting[1] == ':';
#else
    return !setting.empty() && setting.front() == '/';
#endif
}

// The one effect of the process, owned by the application so that it goes before Qt does. One
// effect for every sound is what makes a new sound cut off the previous one.
QSoundEffect* Effect()
{
    static QPointer<QSoundEffect> effect;
    if (effect.isNull())
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

} // namespace

void PlaySoundFile(const std::string& path)
{
    if (testPlayer) {
        testPlayer(path);
        return;
    }
    if (QCoreApplication::instance() == nullptr)
        return;
    QSoundEffect* effect = Effect();
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(path)));
    effect->play();
}

std::string SoundFileFromSetting(const std::string& setting)
{
    if (IsAbsoluteSoundPath(setting))
        return setting;
    if (setting == KVR_NO_SOUND)
        return {};
    return KVRDC_GetDirMedia() + KVR_PATH_SEPARATOR + setting;
}

void PlaySoundSetting(const std::string& setting)
{
    const std::string file = SoundFileFromSetting(setting);
    if (!file.empty())
        PlaySoundFile(file);
}

void SetSoundPlayerForTesting(std::function<void(const std::string&)> player)
{
    testPlayer = std::move(player);
}

} // namespace kvr
