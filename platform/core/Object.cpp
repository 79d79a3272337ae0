/*
 * Gives each object its identity and tells references when it is gone. A constructor takes a new
 * slot, or one reserved by a running instantiation, and ReleaseSlot clears it. Destroy and
 * DestroyImmediate hand the work to the current engine and do nothing without one.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"

namespace corvane::platform {

namespace {
// Ids start at 1, which leaves 0 to a slot that has not been numbered.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

std::shared_ptr<ObjectSlot> NewSlot(Object* object) {
    auto slot = std::make_shared<ObjectSlot>();
    slot->object = object;
    slot->instanceId = NextInstanceId();
    return slot;
}
}  // namespace

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, keep template arguments as they are.
    const auto templateStart = name.find('<');
    // Searching back from the first '<' skips scopes inside the arguments: "a::Foo<b::Bar>" gives
    // "Foo<b::Bar>".
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) {
        name = name.substr(lastScope + 2);
    }
    return name;
}

Object::Object() : slot_(NewSlot(this)) {}

Object::Object(std::string name) : slot_(NewSlot(this)), name_(std::move(name)) {}

// The destroy flags are not copied, so a copy of an object awaiting destruction starts without
// them.
Object::Object(const Object& other) : name_(other.name_) {
    slot_ = InstantiateScope::ReservedSlotFor(other);
    if (slot_) {
        slot_->object = this;
    } else {
        slot_ = NewSlot(this);
    }
}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    // Makes a repeated call harmless: the destructor finds nothing left to do after the engine has
    // released the slot.
    if (slot_ && slot_->object == this) {
        slot_->object = nullptr;
        // Freed without a destroy pass stopping its routines: they end instead of resuming.
        for (RoutineState* routine = slot_->routines; routine != nullptr; routine = routine->ownerNext) {
            routine->flags.ownerGone = true;
        }
    }
}

std::string Object::TypeName() const {
    return ShortTypeName(typeid(*this));
}

std::string Object::ToString() const {
    return name() + " (" + TypeName() + ")";
}

void Object::Destroy(const Object* object, float delaySeconds) {
    if (object == nullptr || !Engine::HasCurrent()) {
        return;
    }
    Engine::Current().ScheduleDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(const Object* object) {
    if (object == nullptr || !Engine::HasCurrent()) {
        return;
    }
    Engine::Current().DestroyNow(*object);
}

}  // namespace corvane::platform
