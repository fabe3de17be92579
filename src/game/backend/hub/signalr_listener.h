#pragma once

#include "engine/core/json.h"
#include "game/foundation/prelude.h"

#include <exception>
#include <typeinfo>

namespace pellinor {

class NetworkBackendManager;

namespace SignalREventNames {
inline constexpr char FORCE_DISCONNECT[] = "FORCE_DISCONNECT";
inline constexpr char HEARTBEAT[] = "HEARTBEAT";
inline constexpr char UPDATE_TASKS_PROGRESSION[] = "UPDATE_TASKS_PROGRESSION";
inline constexpr char GET_SHOP[] = "GET_SHOP";
inline constexpr char INBOX_NOTIFICATION[] = "INBOX_NOTIFICATION";
inline constexpr char GET_PLAYER[] = "GET_PLAYER";
inline constexpr char UPDATE_GROWTH_PASS_PROGRESSION[] = "UPDATE_GROWTH_PASS_PROGRESSION";
inline constexpr char UPDATE_FRIENDS[] = "UPDATE_FRIENDS";
inline constexpr char SEND_SPECIAL_OFFER[] = "SEND_SPECIAL_OFFER";
inline constexpr char UPDATE_ARENA_DEFENSE_RESULT[] = "UPDATE_ARENA_DEFENSE_RESULT";
} // namespace SignalREventNames

/// Receives one server event of the hub between `StartListening` and `StopListening`, across reconnections.
class SignalRListenerBase : public Object {
public:
    explicit SignalRListenerBase(std::string eventName);

    const std::string& EventName() const { return eventName; }
    /// The type of the decoded payload.
    virtual const std::type_info& Type() const = 0;
    virtual void OnEventReceivedCallback(const std::string& clientId, const std::string& inputData) = 0;
    Callback<const std::string&, const std::string&> GetOnReceivedEventCallbackAction();

    void StartListening();
    void StopListening();
    bool IsListening() const;

protected:
    /// The JSON inside a payload of this event, some of which travel compressed. Throws DecodeError.
    std::string UnpackPayload(const std::string& inputData) const;
    void LogDecodeFailure(const std::exception& exception) const;

private:
    Ref<NetworkBackendManager> manager;
    std::string eventName;
};

/// A listener that converts the payload. Its callback gets the conversion's verdict, the client id and the value.
template <class T>
class SignalRListener : public SignalRListenerBase {
public:
    using ResultCallback = Callback<bool, const std::string&, const T&>;

    SignalRListener(std::string eventName, ResultCallback callback)
        : SignalRListenerBase(std::move(eventName)), callback(std::move(callback)) {}

    const std::type_info& Type() const override { return typeid(T); }
    void OnEventReceivedCallback(const std::string& clientId, const std::string& inputData) override {
        const std::optional<T> converted = TryConvertInputData(inputData);
        callback(converted.has_value(), clientId, converted.value_or(T()));
    }

protected:
    [[nodiscard]] virtual std::optional<T> TryConvertInputData(const std::string& inputData) const = 0;
    /// Unpacks and decodes a payload. A failure is logged.
    [[nodiscard]] std::optional<T> TryDeserializeJson(const std::string& inputData) const {
        try {
            return FromJson<T>(UnpackPayload(inputData));
        } catch (const std::exception& exception) {
            LogDecodeFailure(exception);
            return std::nullopt;
        }
    }

private:
    ResultCallback callback;
};

/// Passes the payload on as it came; an empty one is a failure.
class SignalRListenerString : public SignalRListener<std::string> {
public:
    using SignalRListener::SignalRListener;

protected:
    std::optional<std::string> TryConvertInputData(const std::string& inputData) const override;
};

/// The listener of a feature: decodes the payload, compressed or plain as its event is. The model is empty when the
/// payload is, or cannot be decoded.
///
///     SignalRModelListener<ShopModel> shopListener{SignalREventNames::GET_SHOP, Bind(this, &ShopGetter::OnShop)};
///     shopListener.StartListening();
template <class Model>
class SignalRModelListener : public SignalRListener<Shared<Model>> {
public:
    SignalRModelListener(std::string eventName, Callback<Shared<Model>> onReceived)
        : SignalRListener<Shared<Model>>(
              std::move(eventName),
              Unguarded([onReceived](bool, const std::string&, const Shared<Model>& model) { onReceived(model); })) {}

protected:
    std::optional<Shared<Model>> TryConvertInputData(const std::string& inputData) const override {
        return inputData.empty() ? std::nullopt : this->TryDeserializeJson(inputData);
    }
};

/// A text listener whose callback's exceptions are logged together with the payload.
class SignalRStringHandler : public Object {
public:
    SignalRStringHandler(std::string eventName, SignalRListenerString::ResultCallback callback);

    void AddListener() { listener.StartListening(); }
    void RemoveListener() { listener.StopListening(); }

private:
    void OnSignalRCallbackReceived(bool isSuccess, const std::string& clientId, const std::string& data);

    SignalRListenerString::ResultCallback signalRCallback;
    SignalRListenerString listener;
};

} // namespace pellinor
