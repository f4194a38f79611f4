#pragma once

#include "platform/services/PlatformServices.h"
#include "support/EngineFixture.h"

// A fresh runtime with the ads and analytics stand-ins connected to it (fresh too), an in-memory save.
class GameTest : public EngineTest {
  protected:
    GameTest() { platform::ConnectPlatformServices(runtime()); }
};
