#include "app/ScreenTable.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    return screens;
}

} // namespace zepu::app
