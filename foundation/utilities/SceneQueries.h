#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "foundation/utilities/Guard.h"
#include "foundation/utilities/LazySequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace corvane {

// Lazy queries over the objects of a loaded scene: nothing is read and no argument is checked until the
// first step of an enumeration. Each enumeration takes its own copy of the scene's roots, so code that runs
// for each found component may start other queries.
class SceneQueries {
public:
    // Every T (a component class or an interface) under the scene's roots, inactive objects and disabled
    // components included: roots in hierarchy order, each depth-first pre-order. A root's components are taken
    // when the enumeration reaches it. An invalid scene raises the argument error of Guard::ValidScene, a root
    // destroyed before it is reached the argument-null error of Guard::NotNull.
    template <class T>
    static LazySequence<platform::Ref<T>> FindInScene(platform::Scene scene) {
        return LazySequence<platform::Ref<T>>([scene]() -> typename LazySequence<platform::Ref<T>>::Next {
            Guard::ValidScene(scene);
            using Inner = LazySequence<platform::Ref<T>>;
            struct State {
                std::optional<typename LazySequence<Inner>::Iterator> outer;
                std::optional<typename Inner::Iterator> inner;
            };
            auto roots = SelectRoots<Inner>(scene, &FindInHierarchy<T>);
            auto state = std::make_shared<State>();
            state->outer.emplace(roots.begin());
            return [state]() -> std::optional<platform::Ref<T>> {
                for (;;) {
                    if (state->inner && *state->inner != std::default_sentinel) {
                        platform::Ref<T> found = **state->inner;
                        ++*state->inner;
                        return found;
                    }
                    if (*state->outer == std::default_sentinel) {
                        return std::nullopt;
                    }
                    state->inner.emplace((**state->outer).begin());
                    ++*state->outer;
                }
            };
        });
    }

    // Every T on the root and its descendants, inactive objects and disabled components included, own object
    // first, then depth-first pre-order. An empty or destroyed root raises Guard::NotNull's error.
    template <class T>
    static LazySequence<platform::Ref<T>> FindInHierarchy(const platform::Ref<platform::GameObject>& root) {
        return LazySequence<platform::Ref<T>>([root]() -> typename LazySequence<platform::Ref<T>>::Next {
            Guard::NotNull(root);
            auto found =
                std::make_shared<std::vector<platform::Ref<T>>>(root->template GetComponentsInChildren<T>(true));
            auto index = std::make_shared<std::size_t>(0);
            return [found, index]() -> std::optional<platform::Ref<T>> {
                if (*index >= found->size()) {
                    return std::nullopt;
                }
                return (*found)[(*index)++];
            };
        });
    }

    // selector(root) for each root of the scene in hierarchy order, skipping empty references. The roots are
    // those of the enumeration's first step.
    template <class TResult>
    static LazySequence<TResult> SelectRoots(
        platform::Scene scene, std::function<TResult(const platform::Ref<platform::GameObject>&)> selector) {
        return LazySequence<TResult>([scene, selector]() -> typename LazySequence<TResult>::Next {
            auto roots = std::make_shared<std::vector<platform::Ref<platform::GameObject>>>(scene.GetRootGameObjects());
            auto index = std::make_shared<std::size_t>(0);
            return [roots, index, selector]() -> std::optional<TResult> {
                while (*index < roots->size()) {
                    TResult result = selector((*roots)[(*index)++]);
                    if (!IsEmptyReference(result)) {
                        return result;
                    }
                }
                return std::nullopt;
            };
        });
    }

private:
    template <class U>
    static bool IsEmptyReference(const platform::Ref<U>& value) {
        return !value;
    }
    template <class U>
    static bool IsEmptyReference(const std::shared_ptr<U>& value) {
        return !value;
    }
    template <class U>
    static bool IsEmptyReference(const U&) {
        return false;
    }
};

}  // namespace corvane
