/*
 * Describes a node tree as JSON. Each node becomes an object with its class, geometry and
 * visibility, then colour, picture or text where its type has them, then its children by
 * recursion. The names of classes and scenes come from run-time type information, so a new node
 * class needs no registration here.
 */
#include "hosts/desktop/NodeDump.h"

#include "hosts/desktop/Json.h"

#include "engine/director/Transition.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace engine;

// typeid on a reference to a polymorphic node gives the real class, so an engine::Sprite passed as
// a Node yields Sprite. If demangling fails, the raw name is used.
std::string className(const Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns memory from malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Templates do not name nodes here, so the last "::" ends the namespaces.
    const auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// Unwraps transitions, nested ones included, to the scene coming in. Null comes back for a null
// argument or a transition with no incoming scene.
const Scene* visibleScene(const Scene* running)
{
    while (auto* transition = dynamic_cast<const TransitionScene*>(running)) running = transition->getInScene();
    return running;
}

std::string sceneName(const Scene& scene)
{
    const Scene* shown = visibleScene(&scene);
    if (!shown) return className(scene);
    const std::string own = className(*shown);
    // A plain Scene says little, so its first child names it: a Scene holding a MainMenu gives
    // MainMenu. With no children it stays Scene.
    if (own != "Scene" || shown->getChildren().empty()) return own;
    return className(*shown->getChildren().front());
}

namespace {

void pair(JsonWriter& json, const char* key, double a, double b)
{
    json.key(key).beginArray().value(a).value(b).endArray();
}

// The file a node shows as the game named it; empty for nodes without one.
std::string pictureOf(const Node& node)
{
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        return sprite->getPictureName();
    }
    if (auto* item = dynamic_cast<const MenuItemImage*>(&node)) {
        return item->getNormalImage() ? pictureOf(*item->getNormalImage()) : std::string();
    }
    return {};
}

// Null means the node has no text; a label with an empty string still returns a pointer, so the
// dump writes an empty text.
const std::string* textOf(const Node& node)
{
    if (auto* label = dynamic_cast<const Label*>(&node)) return &label->getString();
    if (auto* item = dynamic_cast<const MenuItemLabel*>(&node)) {
        return item->getLabel() ? &item->getLabel()->getString() : nullptr;
    }
    return nullptr;
}

void dump(JsonWriter& json, const Node& node)
{
    json.beginObject();
    json.key("class").value(className(node));
    json.key("tag").value(node.getTag());
    json.key("z").value(node.getZOrder());
    pair(json, "position", node.getPositionX(), node.getPositionY());
    pair(json, "anchor", node.getAnchorPoint().x, node.getAnchorPoint().y);
    pair(json, "size", node.getContentSize().width, node.getContentSize().height);
    pair(json, "scale", node.getScaleX(), node.getScaleY());
    json.key("rotation").value(node.getRotation());
    json.key("visible").value(node.isVisible());
    if (dynamic_cast<const ColoredNode*>(&node)) {
        const Color3B color = node.getColor();
        json.key("opacity").value(static_cast<int>(node.getOpacity()));
        json.key("color").beginArray().value(int(color.r)).value(int(color.g)).value(int(color.b)).endArray();
    }
    // The rectangle starts at the node's own origin, not at its position, because the transform to
    // world space already accounts for that.
    const Rect box = node.getNodeToWorldTransform().applyToRect(Rect(Point(), node.getContentSize()));
    json.key("box")
        .beginArray()
        .value(box.origin.x)
        .value(box.origin.y)
        .value(box.size.width)
        .value(box.size.height)
        .endArray();
    if (const std::string picture = pictureOf(node); !picture.empty()) json.key("picture").value(picture);
    if (const std::string* text = textOf(node)) json.key("text").value(*text);
    json.key("children").beginArray();
    // Hidden nodes are dumped too, along with their children.
    for (const auto& child : node.getChildren()) dump(json, *child);
    json.endArray();
    json.endObject();
}

} // namespace

std::string dumpNodeTree(const Node& node)
{
    JsonWriter json;
    dump(json, node);
    return json.str();
}
