/*
 * Constructs the Qt application object first, then returns KVR_RunKelvora's result as the exit
 * code.
 */
#include "startup/KelvoraStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    return KVR_RunKelvora();
}
