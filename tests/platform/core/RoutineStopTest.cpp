#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Counts how often its frame's locals are torn down, so a test sees a stopped routine's frame go at the stop.
struct Guard {
    int* destroyed;
    explicit Guard(int* counter) : destroyed(counter) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { ++*destroyed; }
};

// Waits once on the wait under test, then keeps ticking. Its counters live with the test, so they can be read
// after the sleeper is gone: `resumes` counts resumes after the first wait, `destroyed` torn-down frames.
class Sleeper : public Behaviour {
public:
    int* resumes = nullptr;
    int* destroyed = nullptr;
    bool condition = false;
    CoroutineHandle other;

    Coroutine Sleep(RoutineWait::Kind kind) {
        Guard guard(destroyed);
        switch (kind) {
            case RoutineWait::Kind::NextFrame:
                co_await NextFrame{};
                break;
            case RoutineWait::Kind::Seconds:
                co_await WaitForSeconds(0.0f);
                break;
            case RoutineWait::Kind::Realtime:
                co_await WaitForSecondsRealtime(0.0f);
                break;
            case RoutineWait::Kind::FixedUpdate:
                co_await WaitForFixedUpdate{};
                break;
            case RoutineWait::Kind::EndOfFrame:
                co_await WaitForEndOfFrame{};
                break;
            case RoutineWait::Kind::Custom:
                co_await WaitUntil([this] { return condition; });
                break;
            case RoutineWait::Kind::Routine:
                co_await other;
                break;
            case RoutineWait::Kind::None:
                co_await Nested();
                break;
        }
        for (;;) {
            ++*resumes;
            co_await NextFrame{};
        }
    }
    Coroutine Nested() {
        Guard guard(destroyed);
        co_await WaitForSeconds(0.0f);
    }
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame{};
        }
    }
};

// Waits on another routine's handle and notes the frame it was released in.
class Watcher : public Behaviour {
public:
    int releasedAt = -1;
    Coroutine Watch(CoroutineHandle routine) {
        co_await routine;
        releasedAt = Time::frameCount();
    }
};

const char* KindName(RoutineWait::Kind kind) {
    switch (kind) {
        case RoutineWait::Kind::NextFrame:
            return "NextFrame";
        case RoutineWait::Kind::Seconds:
            return "Seconds";
        case RoutineWait::Kind::Realtime:
            return "Realtime";
        case RoutineWait::Kind::FixedUpdate:
            return "FixedUpdate";
        case RoutineWait::Kind::EndOfFrame:
            return "EndOfFrame";
        case RoutineWait::Kind::Custom:
            return "Custom";
        case RoutineWait::Kind::Routine:
            return "Routine";
        case RoutineWait::Kind::None:
            return "nested routine";
    }
    return "?";
}

constexpr RoutineWait::Kind kAllWaits[] = {
    RoutineWait::Kind::NextFrame,   RoutineWait::Kind::Seconds,    RoutineWait::Kind::Realtime,
    RoutineWait::Kind::FixedUpdate, RoutineWait::Kind::EndOfFrame, RoutineWait::Kind::Custom,
    RoutineWait::Kind::Routine,     RoutineWait::Kind::None,
};

class RoutineStopTest : public EngineFixture {
protected:
    RoutineStopTest() { Time::SetFixedDeltaTime(kFrame); }

    // A sleeper waiting on `kind` under a parent object, with a watcher on another object waiting on it.
    struct Scene {
        Ref<GameObject> parent;
        Ref<Sleeper> sleeper;
        Ref<Watcher> watcher;
        CoroutineHandle routine;
    };
    int resumes = 0;
    int destroyed = 0;
    Scene Build(RoutineWait::Kind kind) {
        resumes = 0;
        destroyed = 0;
        Scene scene;
        scene.parent = MakeObject("parent");
        scene.sleeper = MakeObject("sleeper", scene.parent)->AddComponent<Sleeper>();
        scene.sleeper->resumes = &resumes;
        scene.sleeper->destroyed = &destroyed;
        scene.sleeper->other = scene.sleeper->StartCoroutine(scene.sleeper->Forever());
        scene.routine = scene.sleeper->StartCoroutine(scene.sleeper->Sleep(kind));
        scene.watcher = MakeComponent<Watcher>("watcher");
        scene.watcher->StartCoroutine(scene.watcher->Watch(scene.routine));
        return scene;
    }
};

// Whatever a routine waits on when its component goes, it never resumes, its frame is torn down at once, and
// routines waiting on it are released in the next frame step. Disabling the component stops nothing.
TEST_F(RoutineStopTest, EndingTheOwnerEndsARoutineWhateverItWaitsOn) {
    struct Way {
        const char* name;
        std::function<void(Scene&)> end;
        bool atOnce;  // torn down inside the call rather than at the end of the frame
    };
    const Way ways[] = {
        {"DestroyImmediate", [](Scene& s) { DestroyImmediate(s.sleeper->gameObject()); }, true},
        {"Destroy the component", [](Scene& s) { DestroyImmediate(s.sleeper); }, true},
        {"Destroy at the end of the frame", [](Scene& s) { Destroy(s.sleeper->gameObject()); }, false},
        {"deactivate the object", [](Scene& s) { s.sleeper->gameObject()->SetActive(false); }, true},
        {"deactivate the parent", [](Scene& s) { s.parent->SetActive(false); }, true},
        {"destroy the parent", [](Scene& s) { DestroyImmediate(s.parent); }, true},
    };
    for (const Way& way : ways) {
        for (RoutineWait::Kind kind : kAllWaits) {
            SCOPED_TRACE(std::string(way.name) + ", waiting on " + KindName(kind));
            Scene scene = Build(kind);
            ASSERT_TRUE(scene.routine.IsRunning());
            way.end(scene);
            const int frame = Time::frameCount();
            if (way.atOnce) {
                EXPECT_FALSE(scene.routine.IsRunning());
                EXPECT_EQ(destroyed, kind == RoutineWait::Kind::None ? 2 : 1) << "the frames' locals go with the stop";
            }
            const int resumesBefore = resumes;  // a routine destroyed at the end of the frame runs in that frame
            Tick(4);
            EXPECT_FALSE(scene.routine.IsRunning());
            EXPECT_EQ(destroyed, kind == RoutineWait::Kind::None ? 2 : 1);
            if (way.atOnce) {
                EXPECT_EQ(resumes, resumesBefore);
            } else {
                EXPECT_LE(resumes, 1);
            }
            EXPECT_EQ(scene.watcher->releasedAt, frame + (way.atOnce ? 1 : 2))
                << "its waiters are released in the frame step after the routine ends";
            DestroyImmediate(scene.parent);
            DestroyImmediate(scene.watcher->gameObject());
        }
    }
}

TEST_F(RoutineStopTest, DisablingTheComponentLetsItsRoutinesRunOnWhateverTheyWaitOn) {
    for (RoutineWait::Kind kind : kAllWaits) {
        SCOPED_TRACE(KindName(kind));
        Scene scene = Build(kind);
        scene.sleeper->condition = true;
        scene.sleeper->StopCoroutine(scene.sleeper->other);
        scene.sleeper->SetEnabled(false);
        Tick(3);
        EXPECT_TRUE(scene.routine.IsRunning());
        EXPECT_GE(resumes, 2);
        EXPECT_EQ(scene.watcher->releasedAt, -1);
        DestroyImmediate(scene.parent);
        DestroyImmediate(scene.watcher->gameObject());
    }
}

// A routine started by one object that runs a member routine of another: the other object's end stops it at
// its next resume (its frame is never resumed), and the starter's end stops it at once.
TEST_F(RoutineStopTest, ARoutineInAnotherObjectsFrameEndsWithEitherObject) {
    class Host : public Behaviour {
    public:
        int steps = 0;
        Coroutine Visit(Sleeper& guest) {
            co_await guest.Nested();  // a frame of the guest, then this one again
            for (;;) {
                ++steps;
                co_await NextFrame{};
            }
        }
    };
    struct Case {
        const char* name;
        bool endHost;
        bool nested;  // the guest's frame nested in the host's, or started by the host directly
    };
    for (const Case& c : {Case{"guest ends, nested", false, true}, Case{"guest ends, started directly", false, false},
                          Case{"host ends, nested", true, true}, Case{"host ends, started directly", true, false}}) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        auto host = MakeComponent<Host>("host");
        auto guest = MakeComponent<Sleeper>("guest");
        guest->destroyed = &destroyed;
        auto routine = host->StartCoroutine(c.nested ? host->Visit(*guest) : guest->Nested());
        ASSERT_TRUE(routine.IsRunning());
        DestroyImmediate(c.endHost ? host->gameObject() : guest->gameObject());
        EXPECT_EQ(routine.IsRunning(), !c.endHost) << "the starter's end stops its routines at once";
        Tick();
        EXPECT_FALSE(routine.IsRunning());
        EXPECT_EQ(destroyed, 1);
        if (host) {
            EXPECT_EQ(host->steps, 0) << "the host's frame does not run on after the guest's frame was dropped";
            DestroyImmediate(host->gameObject());
        }
        if (guest) {
            DestroyImmediate(guest->gameObject());
        }
    }
}

// Stopping every routine of an owner from inside one of them: the others end at once, the running one when it
// next waits, and routines its frames start or stop while they are torn down are handled too.
TEST_F(RoutineStopTest, StopAllCoroutinesFromInsideOneOfThem) {
    class Crew : public Behaviour {
    public:
        std::vector<std::string> marks;
        CoroutineHandle partner;
        Coroutine Member(const char* name) {
            struct Farewell {
                Crew* crew;
                const char* name;
                ~Farewell() {
                    crew->marks.push_back(std::string("end ") + name);
                    if (std::string(name) == "b" && crew->partner) {
                        crew->StopCoroutine(crew->partner);  // stops a later routine of the same owner
                    }
                }
            } farewell{this, name};
            for (;;) {
                co_await NextFrame{};
                marks.push_back(name);
            }
        }
        Coroutine Leader() {
            co_await NextFrame{};
            StopAllCoroutines();
            marks.emplace_back("leader runs on");
            co_await NextFrame{};
            marks.emplace_back("never");
        }
    };
    auto crew = MakeComponent<Crew>("crew");
    auto leader = crew->StartCoroutine(crew->Leader());
    auto a = crew->StartCoroutine(crew->Member("a"));
    auto b = crew->StartCoroutine(crew->Member("b"));
    crew->partner = crew->StartCoroutine(crew->Member("c"));
    Tick();
    EXPECT_EQ(crew->marks, (std::vector<std::string>{"end a", "end b", "end c", "leader runs on"}));
    EXPECT_FALSE(leader.IsRunning());
    EXPECT_FALSE(a.IsRunning() || b.IsRunning() || crew->partner.IsRunning());
    Tick(2);
    EXPECT_EQ(crew->marks.size(), 4U);
    EXPECT_TRUE(crew->StartCoroutine(crew->Member("d")).IsRunning()) << "the owner can start routines again";
}

// Many routines ended while on long waits leave entries that are dropped in bulk; the routines still running
// keep resuming in start order, whatever list they came from.
TEST_F(RoutineStopTest, RoutinesEndedOnLongWaitsDoNotDisturbTheOthers) {
    class Many : public Behaviour {
    public:
        std::vector<int> order;
        Coroutine Long() { co_await WaitForSeconds(1000.0f); }
        Coroutine Step(int id, bool timed) {
            for (;;) {
                if (timed) {
                    co_await WaitForSeconds(0.0f);
                } else {
                    co_await NextFrame{};
                }
                order.push_back(id);
            }
        }
    };
    auto many = MakeComponent<Many>("many");
    auto other = MakeComponent<Many>("other");
    other->StartCoroutine(other->Step(0, false));
    std::vector<CoroutineHandle> longs;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            longs.push_back(many->StartCoroutine(many->Long()));
        }
        other->StartCoroutine(other->Step(2 * round + 1, round % 2 == 0));
        other->StartCoroutine(other->Step(2 * round + 2, round % 2 != 0));
        many->StopAllCoroutines();
        Tick();
    }
    other->order.clear();
    Tick();
    EXPECT_EQ(other->order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (const auto& handle : longs) {
        EXPECT_FALSE(handle.IsRunning());
    }
}

}  // namespace
}  // namespace corvane::testing
