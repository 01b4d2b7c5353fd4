// A stand-in for the web update assistant library, built for the tests of dropped web addresses:
// it exports the two functions the core library calls and records what it was given.

#include "DropRecordingAssistant.h"

#include "operations/AssistantExports.h"

#include <QGuiApplication>

namespace {

DROP_RECORDING recording;
CKVREventWebUpdate* dropData = nullptr;

} // namespace

extern "C" {

CKVREventWebUpdate* KVR_WebUpdateEditDialogSetDropURLData(CKVREventWebUpdate* data)
{
    recording.calls.emplace_back("KVR_WebUpdateEditDialogSetDropURLData");
    dropData = data;
    return data;
}

void KVR_ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime, QWidget* parent)
{
    recording.calls.emplace_back("KVR_ShowWebUpdateEditDialog");
    recording.editDialogForNewWebUpdate = webUpdate == nullptr && runTime == nullptr;
    recording.parent = parent;
    recording.waitCursorShown = QGuiApplication::overrideCursor() != nullptr;
    if (dropData != nullptr)
        recording.dropData = *dropData;
    dropData = nullptr;
}

const DROP_RECORDING* DropRecordingAssistant_Recording()
{
    return &recording;
}

} // extern "C"
