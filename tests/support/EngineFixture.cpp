/*
 * Builds a new engine for each test and compares the misuse count before and after its life.
 */
#include "EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

void EngineFixture::SetUp()
{
    // Read before the engine exists, so misuses during its construction count too.
    misusesBefore_ = engine::misuseCount();
    engine_ = std::make_unique<HeadlessEngine>(windowSize());
}

void EngineFixture::TearDown()
{
    // Destroyed before the comparison, so a misuse logged while shutting down still fails the
    // test.
    engine_.reset();
    if (!misuseExpected_ && engine::misuseCount() != misusesBefore_)
        ADD_FAILURE() << "the engine logged a misuse: " << engine::lastMisuse();
}

void EngineFixture::startAfresh()
{
    director().reset();
    // Comes after the reset, so the fixture's size is the one left standing.
    director().setWinSize(windowSize());
}

bool EngineFixture::isPictureIn(const engine::Texture* picture)
{
    return engine::Director::getInstance()->getRenderer().isResident(picture);
}

bool EngineFixture::lastFrameDrewNothingLate()
{
    return engine::Director::getInstance()->getRenderer().lastFrameStats().latePictures.empty();
}
