#pragma once

#include "platform/services/PlatformServices.h"
#include "support/EngineFixture.h"

// A fresh runtime with its own ads and analytics stand-ins and an in-memory save.
class GameTest : public EngineTest {
  protected:
    GameTest() { platform::ConnectPlatformServices(runtime()); }
};
