/*
 * Builds action maps, actions, bindings and control schemes from JSON text, then offers lookup and
 * switching across the maps. Load works from the root down and reads a map's actions before its
 * bindings, because each binding is attached to an action by name. The small readers at the top
 * check types and report the place of an error, such as map 'Player', binding 2. Maps and actions
 * are shared and may outlive the asset, so its destructor disables the actions.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/InputNames.h"
#include "platform/system/JsonUtility.h"

namespace corvane::platform {

namespace {
using Json = nlohmann::json;

// Being noreturn, it lets functions such as ParseType end in a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw ArgumentError("Input action asset: " + where + ": " + why, "json");
}

// Treats a null member like an absent one, so the readers below give both the same default.
// Callers check that the value is an object first.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A required string must be present but may still be empty; callers that need text check for that
// themselves.
std::string String(const Json& object, const char* key, const std::string& where, bool required = false) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        if (required) {
            Fail(where, std::string("'") + key + "' is missing");
        }
        return {};
    }
    if (!value->is_string()) {
        Fail(where, std::string("'") + key + "' must be a string");
    }
    return value->get<std::string>();
}

bool Bool(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(where, std::string("'") + key + "' must be true or false");
    }
    return value->get<bool>();
}

// Returns a reference into the parsed document, or to one shared empty array when the key is
// absent, so callers can loop without a check. The document must outlive the result.
const Json& Array(const Json& object, const char* key, const std::string& where) {
    static const Json kEmpty = Json::array();
    const Json* value = Member(object, key);
    if (value == nullptr) {
        return kEmpty;
    }
    if (!value->is_array()) {
        Fail(where, std::string("'") + key + "' must be an array");
    }
    return *value;
}

const Json& ExpectObject(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        Fail(where, "expected an object");
    }
    return value;
}

InputActionType ParseType(const std::string& text, const std::string& where) {
    // A missing type arrives as empty text and means Value.
    if (text.empty() || NamesEqual(text, "Value")) {
        return InputActionType::Value;
    }
    if (NamesEqual(text, "Button")) {
        return InputActionType::Button;
    }
    if (NamesEqual(text, "PassThrough")) {
        return InputActionType::PassThrough;
    }
    Fail(where, "unknown action type '" + text + "'");
}

// Runs a build step and adds the place to errors thrown by code that does not know where in the
// document it is. Exceptions of other types pass through unchanged.
template <class F>
void WithContext(const std::string& where, F&& build) {
    try {
        build();
    } catch (const NotSupportedError& error) {
        throw NotSupportedError("Input action asset: " + where + ": " + error.what());
    } catch (const ArgumentError& error) {
        // Errors raised by Fail inside the step already name their place; wrapping them again
        // would double the prefix.
        if (std::string_view(error.what()).starts_with("Input action asset:")) {
            throw;
        }
        Fail(where, error.what());
    }
}
}  // namespace

// Someone may still hold a map or action, so each action is switched off here, without raising
// canceled while the asset is going away.
InputActionAsset::~InputActionAsset() {
    for (const auto& map : maps_) {
        for (const auto& action : map->actions()) {
            action->DisableQuietly();
        }
    }
}

// The asset is adopted by the engine only once it has loaded completely. If Load throws, the
// unique_ptr destroys the partly filled asset.
Ref<InputActionAsset> InputActionAsset::FromJson(const std::string& json) {
    auto asset = std::make_unique<InputActionAsset>();
    asset->Load(json);
    return Engine::Current().AdoptAsset(std::move(asset));
}

void InputActionAsset::Load(const std::string& json) {
    Json root;
    try {
        root = json_detail::Parse<Json>(json);
    } catch (const JsonParseError& error) {
        // Not only syntax: a number beyond the double range is the library's out-of-range error.
        Fail("JSON", error.what());
    }
    ExpectObject(root, "root");
    SetName(String(root, "name", "root"));
    const Ref<InputActionAsset> self(this);

    const Json& maps = Array(root, "maps", "root");
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const std::string mapWhere = "map " + std::to_string(m);
        const Json& mapJson = ExpectObject(maps[m], mapWhere);
        const std::string mapName = String(mapJson, "name", mapWhere, true);
        if (mapName.empty()) {
            Fail(mapWhere, "a map needs a name");
        }
        // Finds duplicates because each finished map is added to maps_ before the next one is
        // read.
        if (FindActionMap(mapName)) {
            Fail(mapWhere, "a second map named '" + mapName + "'");
        }
        auto map = std::make_shared<InputActionMap>(mapName);
        map->asset_ = self;
        const std::string where = "map '" + mapName + "'";

        const Json& actions = Array(mapJson, "actions", where);
        for (std::size_t a = 0; a < actions.size(); ++a) {
            const std::string actionWhere = where + ", action " + std::to_string(a);
            const Json& actionJson = ExpectObject(actions[a], actionWhere);
            // Bindings are not given here; they come from the map's own list, read once all its
            // actions exist.
            WithContext(actionWhere, [&] {
                auto action = map->AddAction(String(actionJson, "name", actionWhere, true),
                                             ParseType(String(actionJson, "type", actionWhere), actionWhere), {},
                                             String(actionJson, "processors", actionWhere),
                                             String(actionJson, "expectedControlType", actionWhere));
                if (!TrimBlanks(String(actionJson, "interactions", actionWhere)).empty()) {
                    throw NotSupportedError("interactions are not supported");
                }
            });
        }

        const Json& bindings = Array(mapJson, "bindings", where);
        // The action named by the latest composite head, for parts that name none. With a head for
        // 'Move', a following part with an empty action goes to 'Move' too.
        std::string compositeAction;
        for (std::size_t b = 0; b < bindings.size(); ++b) {
            const std::string bindingWhere = where + ", binding " + std::to_string(b);
            const Json& bindingJson = ExpectObject(bindings[b], bindingWhere);
            InputBinding binding;
            binding.name = String(bindingJson, "name", bindingWhere);
            binding.path = String(bindingJson, "path", bindingWhere);
            binding.interactions = String(bindingJson, "interactions", bindingWhere);
            binding.processors = String(bindingJson, "processors", bindingWhere);
            binding.groups = String(bindingJson, "groups", bindingWhere);
            binding.action = String(bindingJson, "action", bindingWhere);
            binding.isComposite = Bool(bindingJson, "isComposite", bindingWhere);
            binding.isPartOfComposite = Bool(bindingJson, "isPartOfComposite", bindingWhere);
            if (binding.isComposite && binding.isPartOfComposite) {
                Fail(bindingWhere, "a binding is either a composite or a part of one");
            }
            if (binding.isComposite) {
                compositeAction = binding.action;
            } else if (binding.isPartOfComposite && binding.action.empty()) {
                binding.action = compositeAction;
            }
            // Runs after the inheritance above, so a part without an action of its own is looked
            // up under its composite's.
            const auto action = map->FindAction(binding.action);
            if (!action) {
                Fail(bindingWhere, "no action named '" + binding.action + "' in the map");
            }
            // Also catches a named part before any composite: compositeAction is still empty then
            // and cannot equal the name. Whether the part directly follows a composite among its
            // action's bindings is checked by AddBinding.
            if (binding.isPartOfComposite && !NamesEqual(binding.action, compositeAction)) {
                Fail(bindingWhere, "a composite part must belong to the action of its composite");
            }
            // Stores the action's own spelling instead of the one used in the binding.
            binding.action = action->name();
            WithContext(bindingWhere, [&] { action->AddBinding(std::move(binding)); });
        }
        // Added only after all its actions and bindings were accepted, so maps_ holds no
        // half-built map.
        maps_.push_back(std::move(map));
    }

    const Json& schemes = Array(root, "controlSchemes", "root");
    for (std::size_t s = 0; s < schemes.size(); ++s) {
        const std::string where = "control scheme " + std::to_string(s);
        const Json& schemeJson = ExpectObject(schemes[s], where);
        InputControlScheme scheme;
        scheme.name = String(schemeJson, "name", where, true);
        scheme.bindingGroup = String(schemeJson, "bindingGroup", where);
        for (const Json& device : Array(schemeJson, "devices", where)) {
            ExpectObject(device, where);
            // A device without isOptional counts as required, since Bool gives false for an absent
            // key.
            scheme.devices.push_back({String(device, "devicePath", where, true), Bool(device, "isOptional", where)});
        }
        controlSchemes_.push_back(std::move(scheme));
    }
}

// Lists the actions map by map, in the order the maps were loaded.
std::vector<std::shared_ptr<InputAction>> InputActionAsset::Actions() const {
    std::vector<std::shared_ptr<InputAction>> actions;
    for (const auto& map : maps_) {
        actions.insert(actions.end(), map->actions().begin(), map->actions().end());
    }
    return actions;
}

std::shared_ptr<InputActionMap> InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
    for (const auto& map : maps_) {
        if (NamesEqual(map->name(), name)) {
            return map;
        }
    }
    if (throwIfNotFound) {
        throw ArgumentError("Cannot find action map '" + std::string(name) + "' in '" + this->name() + "'", "name");
    }
    return nullptr;
}

std::shared_ptr<InputAction> InputActionAsset::FindAction(std::string_view actionNameOrPath,
                                                          bool throwIfNotFound) const {
    std::shared_ptr<InputAction> found;
    // Splits at the first slash: 'Player/Move' looks for 'Move' in 'Player' only, and 'A/B/C'
    // looks for 'B/C' in 'A'. Without a slash, the first map that has the action wins, so a name
    // used in two maps needs the path form to reach the second.
    const auto slash = actionNameOrPath.find('/');
    if (slash != std::string_view::npos) {
        if (const auto map = FindActionMap(actionNameOrPath.substr(0, slash))) {
            found = map->FindAction(actionNameOrPath.substr(slash + 1));
        }
    } else {
        for (const auto& map : maps_) {
            if ((found = map->FindAction(actionNameOrPath))) {
                break;
            }
        }
    }
    // An unknown map and an unknown action in a known map end in the same error here, because the
    // map lookup above does not throw.
    if (!found && throwIfNotFound) {
        throw ArgumentError("Cannot find action '" + std::string(actionNameOrPath) + "' in '" + name() + "'",
                            "actionNameOrPath");
    }
    return found;
}

// True as soon as one map is enabled, so it does not mean that all are; an asset without maps
// reports false.
bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->enabled(); });
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_) {
        map->Disable();
    }
}

}  // namespace corvane::platform
