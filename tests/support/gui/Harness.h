#pragma once

// Everything a GUI test needs. Each test runs headless in a fresh, empty home directory
// (`QDir::homePath()`), and fails when a modal dialog appears that no `Dialogs` expects.
#include "support/gui/Dialogs.h"
#include "support/gui/LogCapture.h"
#include "support/gui/Printers.h"
#include "support/gui/Widgets.h"

#include <gmock/gmock.h>
