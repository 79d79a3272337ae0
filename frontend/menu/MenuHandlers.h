#pragma once

#include <cstdint>

namespace corvane {

// Told by a page about its state changes. A page finds its handlers anew for every notification, on its own
// game object and the active objects below it, and calls each once in depth-first order. A handler may open or
// close menus (the requests are queued); an exception it raises is logged and the other handlers still run.

class IMenuOpenedHandler {
public:
    virtual ~IMenuOpenedHandler() = default;
    virtual void OnMenuOpened() = 0;
};

class IMenuActivatedHandler {
public:
    virtual ~IMenuActivatedHandler() = default;
    virtual void OnMenuActivated() = 0;
};

class IMenuDeactivatedHandler {
public:
    virtual ~IMenuDeactivatedHandler() = default;
    virtual void OnMenuDeactivated() = 0;
};

class IMenuClosedHandler {
public:
    virtual ~IMenuClosedHandler() = default;
    virtual void OnMenuClosed() = 0;
};

// Told the page's start state (0 closed, 1 open) once, when the page has started and before any other
// notification of it.
class IMenuStartStateHandler {
public:
    virtual ~IMenuStartStateHandler() = default;
    virtual void OnMenuStartState(std::int32_t startState) = 0;
};

// Asked by the menu stack's back request while the page is the top menu; true consumes the request. Only the
// first one on the page's own game object is asked.
class IMenuBackHandler {
public:
    virtual ~IMenuBackHandler() = default;
    virtual bool OnMenuBack() = 0;
};

}  // namespace corvane
