#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/save/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/system/Application.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TMP_Text.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A loaded save file, and setting controls built inactive so their enable sees their fields.
class SettingControlFixture : public EngineFixture {
protected:
    SettingControlFixture() {
        platform::Application::SetPersistentDataPath(dataPath().string());
        SaveManager::LoadOrCreate();
    }

    // The save file's value for the key, read back from disk.
    std::optional<int> Saved(const std::string& key) const {
        const auto save = platform::ScriptableObject::CreateInstance<SaveManager>();
        save->TryLoad();
        const SaveData& data = save->Data();
        for (std::size_t i = 0; i < data.valueKeys.size(); ++i) {
            if (data.valueKeys[i] == key) {
                return data.values[i];
            }
        }
        return std::nullopt;
    }

    // `configure` runs before the control is first enabled. The slider takes whole numbers from 0 to 200.
    template <class T>
    platform::Ref<T> MakeControl(const std::string& name, const std::function<void(T&)>& configure,
                                 const platform::Ref<platform::GameObject>& parent = {}) {
        auto object = MakeObject(name, parent);
        object->SetActive(false);
        auto control = object->AddComponent<T>();
        control->label = object->AddComponent<platform::TextMeshProUGUI>();
        if constexpr (requires { control->slider; }) {
            control->slider = MakeObject(name + " Slider", object)->AddComponent<platform::Slider>();
            control->slider->SetMaxValue(200.0f);
            control->slider->SetWholeNumbers(true);
        }
        configure(*control);
        object->SetActive(true);
        return control;
    }
};

}  // namespace corvane::testing
