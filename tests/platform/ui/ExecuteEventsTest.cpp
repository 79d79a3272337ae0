/*
 * Checks how pointer events reach handler components on a game object and on its ancestors. A
 * parent "List" and a child "Item" get recorders that append to one shared vector, so its contents
 * show which handlers ran.
 */
#include "platform/ui/ExecuteEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// Handles two event interfaces so one component can serve both the drag and the scroll lookups.
// log must be set before an event arrives, because both handlers write through it.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IScrollHandler {
public:
    std::vector<Vector2>* log = nullptr;
    bool fail = false;
    void OnBeginDrag(PointerEventData& data) override {
        // Throws before anything is recorded, so a failing recorder adds no entry.
        if (fail) {
            throw std::runtime_error("drag handler failed");
        }
        log->push_back(data.position);
    }
    void OnScroll(PointerEventData& data) override { log->push_back(data.scrollDelta); }
};

class UiExecuteEventsTest : public testing::EngineFixture {
protected:
    std::vector<Vector2> received;
    Ref<GameObject> list = MakeObject("List");
    Ref<GameObject> item = MakeObject("Item", list);
    Ref<DragRecorder> Recorder(const Ref<GameObject>& object) {
        auto recorder = object->AddComponent<DragRecorder>();
        recorder->log = &received;
        return recorder;
    }
};

TEST_F(UiExecuteEventsTest, HierarchyExecutionBubblesToTheFirstHandler) {
    Recorder(list);
    PointerEventData data;
    data.position = Vector2(3, 4);
    EXPECT_FALSE(ExecuteEvents::Execute<IBeginDragHandler>(item, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); }));
    const auto handler =
        ExecuteEvents::ExecuteHierarchy<IBeginDragHandler>(item, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Item has no handler of its own, so the direct Execute returns false and the hierarchy call
    // climbs to List.
    EXPECT_EQ(handler, list);
    EXPECT_EQ(received, (std::vector<Vector2>{Vector2(3, 4)}));
}

TEST_F(UiExecuteEventsTest, DisabledHandlersAreSkippedAndFailuresAreLogged) {
    auto disabled = Recorder(item);
    disabled->SetEnabled(false);
    auto failing = Recorder(list);
    failing->fail = true;
    Recorder(list);
    PointerEventData data;
    // Item's recorder is disabled, so the search moves up to List.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IScrollHandler>(item), list);
    ExecuteEvents::Execute<IBeginDragHandler>(list, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // List holds a failing and a working recorder. One entry shows that the exception from the
    // first did not keep the second from running.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(log().Contains(LogType::Exception, "drag handler failed"));
}

}  // namespace
}  // namespace corvane::platform
