#pragma once

// Each window of the program has one instance, which the others reach by the
// window's class and which is created, and loaded, on first use. A window
// class derives from SingleInstance<itself> and befriends it.
template <typename Window>
class SingleInstance
{
public:
    static Window &instance()
    {
        if (!s_instance) {
            s_instance = new Window;
            if constexpr (requires(Window &window) { window.Load(); })
                s_instance->Load();
        }
        return *s_instance;
    }

    static bool exists() { return s_instance != nullptr; }

    static void unload() { delete s_instance; }

protected:
    SingleInstance() = default;
    ~SingleInstance() { forgetInstance(static_cast<Window *>(this)); }

    // For a window that is destroyed later: the next use creates a new one.
    static void forgetInstance(const Window *window)
    {
        if (s_instance == window)
            s_instance = nullptr;
    }

private:
    static inline Window *s_instance = nullptr;
};
