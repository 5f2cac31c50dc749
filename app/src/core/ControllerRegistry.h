#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

// Process-wide, one instance per controller type. The first screen that needs a controller creates
// it; later screens get the same instance, so what was typed into it survives leaving a screen.
class ControllerRegistry
{
public:
    template <typename T>
    static std::shared_ptr<T> find()
    {
        auto it = entries().find(typeid(T));
        return it == entries().end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Registers `controller`, replacing any earlier instance of its type.
    template <typename T>
    static std::shared_ptr<T> put(std::shared_ptr<T> controller)
    {
        entries()[typeid(T)] = controller;
        return controller;
    }

    template <typename T, typename... Args>
    static std::shared_ptr<T> findOrPut(Args&&... args)
    {
        if (auto existing = find<T>())
            return existing;
        return put(std::make_shared<T>(std::forward<Args>(args)...));
    }

    template <typename T>
    static void remove()
    {
        entries().erase(typeid(T));
    }

    static void clear() { entries().clear(); }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& entries()
    {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> map;
        return map;
    }
};
