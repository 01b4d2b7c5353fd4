#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace kvr::settings {
namespace {

const QString ApplicationName = QStringLiteral("Kelvora");

// The store is used from any thread (the scheduler thread writes its last running time) and may be
// opened and closed by the host meanwhile: the mutex keeps every access on one consistent QSettings
// object, one access at a time.
//
// A change makes QSettings post itself a deferred flush, run on the thread the object lives in
// whatever thread made the change: it would touch the object outside the mutex. So the object
// lives in no thread (nothing ever delivers an event to it), every write is flushed at once, and
// the flush request it posted is discarded before the mutex is released.
std::mutex storeMutex;
std::unique_ptr<QSettings> store;
QString organization;

QString KeyOf(const char* section, const char* name)
{
    const QString valueName = QString::fromLatin1(name);
    if (*section == '\0')
        return valueName;
    return QString::fromLatin1(section) + QLatin1Char('/') + valueName;
}

std::optional<QVariant> ReadValue(const char* section, const char* name)
{
    const std::lock_guard lock(storeMutex);
    if (!store)
        return std::nullopt;
    const QVariant value = store->value(KeyOf(section, name));
    if (!value.isValid())
        return std::nullopt;
    return value;
}

bool WriteValue(const char* section, const char* name, const QVariant& value)
{
    const std::lock_guard lock(storeMutex);
    if (!store)
        return false;
    store->setValue(KeyOf(section, name), value);
    store->sync();
    QCoreApplication::removePostedEvents(store.get(), QEvent::UpdateRequest);
    return store->status() == QSettings::NoError;
}

// Texts are bytes. Valid UTF-8 is stored as a readable string; anything else as raw bytes, so
// that every text reads back exactly as it was written.
QVariant TextValue(const std::string& text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QString decoded = QString::fromUtf8(bytes);
    if (decoded.toUtf8() == bytes)
        return decoded;
    return bytes;
}

std::string TextOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

template <typename Setting>
auto ReadNumber(const Setting& setting, auto convert) -> decltype(setting.defaultValue)
{
    const std::optional<QVariant> value = ReadValue(setting.section, setting.name);
    if (!value)
        return setting.defaultValue;
    bool ok = false;
    const auto number = convert(*value, &ok);
    return ok ? number : setting.defaultValue;
}

void Reopen()
{
    store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization,
                                        ApplicationName);
    store->moveToThread(nullptr);
}

} // namespace

void OpenStore()
{
    const std::lock_guard lock(storeMutex);
    Reopen();
}

void CloseStore()
{
    const std::lock_guard lock(storeMutex);
    store.reset();
}

void SetOrganization(const std::string& name)
{
    const std::lock_guard lock(storeMutex);
    organization = QString::fromStdString(name);
    if (store)
        Reopen();
}

std::string Read(const TextSetting& setting)
{
    const std::optional<QVariant> value = ReadValue(setting.section, setting.name);
    return value ? TextOf(*value) : setting.defaultValue;
}

bool Read(const BoolSetting& setting)
{
    const std::optional<QVariant> value = ReadValue(setting.section, setting.name);
    if (!value)
        return setting.defaultValue;
    // Only a stored 0 is false; any other content, numeric or not, reads as true.
    bool ok = false;
    const qlonglong number = value->toLongLong(&ok);
    return !ok || number != 0;
}

int Read(const IntSetting& setting)
{
    return std::clamp(ReadNumber(setting, [](const QVariant& value, bool* ok) { return value.toInt(ok); }),
                      setting.minimum, setting.maximum);
}

unsigned int Read(const UIntSetting& setting)
{
    return ReadNumber(setting, [](const QVariant& value, bool* ok) { return value.toUInt(ok); });
}

std::int64_t Read(const Int64Setting& setting)
{
    return ReadNumber(setting, [](const QVariant& value, bool* ok) { return value.toLongLong(ok); });
}

QRect Read(const RectSetting& setting)
{
    const std::optional<QVariant> value = ReadValue(setting.section, setting.name);
    if (!value || value->typeId() != QMetaType::QRect)
        return setting.defaultValue;
    return value->toRect();
}

std::string Read(const TimeSetting& setting)
{
    const std::optional<QVariant> value = ReadValue(setting.section, setting.name);
    return value ? TextOf(*value) : setting.defaultValue;
}

bool Write(const TextSetting& setting, const std::string& value)
{
    return WriteValue(setting.section, setting.name, TextValue(value));
}

bool Write(const BoolSetting& setting, bool value)
{
    return WriteValue(setting.section, setting.name, value ? 1 : 0);
}

bool Write(const IntSetting& setting, int value)
{
    return WriteValue(setting.section, setting.name, value);
}

bool Write(const UIntSetting& setting, unsigned int value)
{
    return WriteValue(setting.section, setting.name, value);
}

bool Write(const Int64Setting& setting, std::int64_t value)
{
    return WriteValue(setting.section, setting.name, static_cast<qlonglong>(value));
}

bool Write(const RectSetting& setting, const QRect& value)
{
    return WriteValue(setting.section, setting.name, value);
}

bool Write(const TimeSetting& setting, const std::string& text)
{
    return WriteValue(setting.section, setting.name, TextValue(text));
}

} // namespace kvr::settings
