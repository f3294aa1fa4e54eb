/*
 * Builds short action sequences and wraps them to repeat forever.
 */
#include "core/ActionHandler.h"

#include "engine/actions/ActionComposite.h"

using namespace engine;

RepeatForever* ActionHandler::getRepeatingScaleAction(float duration, float low, float high)
{
    return RepeatForever::create(Sequence::create(ScaleTo::create(duration, high), ScaleTo::create(duration, low)));
}

RepeatForever* ActionHandler::getRepeatingRotateAction(float duration, float angle)
{
    RotateBy* rotation = RotateBy::create(duration, angle);
    // With an angle of 10 the node turns to 10, 0, -10 and 0 from its start, so no turn builds up.
    return RepeatForever::create(Sequence::create(rotation, rotation->reverse(), rotation->reverse(), rotation));
}
