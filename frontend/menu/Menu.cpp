/*
 * Passes this menu itself to the stack, which finds the page registered for it.
 */
#include "frontend/menu/Menu.h"

#include "frontend/menu/MenuStack.h"

namespace corvane {

void Menu::Open() {
    MenuStack::Open(platform::Ref<Menu>(this));
}

void Menu::Close() {
    MenuStack::Close(platform::Ref<Menu>(this));
}

}  // namespace corvane
