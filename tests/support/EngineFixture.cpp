#include "EngineFixture.h"

void EngineFixture::SetUp() { engine_ = std::make_unique<HeadlessEngine>(windowSize()); }

void EngineFixture::TearDown() { engine_.reset(); }
