#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// A moment of a clip at which an operation is called on the components beside the animator.
struct AnimationEvent {
    /// Seconds from the clip's start.
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
    /// Whether it is no fault when nothing offers the operation.
    bool isOptional = false;
    /// The file and line, for errors.
    std::string origin;
};

/// One event on its way to the operation that it names.
class AnimationEventCall {
public:
    explicit AnimationEventCall(const AnimationEvent& event) : event(event) {}

    /// Offers a method that takes nothing, an integer or a text. It is called when the event has that name.
    template <class T, class Method>
    void operator()(std::string_view name, T* receiver, Method method) {
        if (name != event.functionName) {
            return;
        }
        isAnswered = true;
        if constexpr (std::is_invocable_v<Method, T*>) {
            (receiver->*method)();
        } else if constexpr (std::is_invocable_v<Method, T*, int>) {
            (receiver->*method)(event.intParameter);
        } else {
            (receiver->*method)(event.stringParameter);
        }
    }

    bool IsAnswered() const { return isAnswered; }

private:
    const AnimationEvent& event;
    bool isAnswered = false;
};

/// Implemented by a component whose operations the clips of the animator beside it call.
///
///     void Door::OnAnimationEvent(AnimationEventCall& call) {
///         call("Slam", this, &Door::Slam);           // void Slam()
///         call("PlaySound", this, &Door::PlaySound); // void PlaySound(const std::string& id)
///     }
class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(AnimationEventCall& call) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

} // namespace engine
