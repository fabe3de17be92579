#pragma once

#include "engine/net/http_message.h"
#include "game/backend/models/response_model.h"

#include <functional>

namespace engine {
class HttpRequest;
}

namespace pellinor {

class NetworkBackendManager;

/// One call to the backend: its address, its form and what becomes of the reply. Requests are made with `MakeShared`,
/// usually by a `RequestSlot`, and the queue holds each until it has been answered.
class NetworkBackendRequestBase : public Object {
public:
    struct FormField {
        std::string name;
        /// Asked at each send, so that a record goes out as it is then.
        std::function<std::string()> value;
    };
    struct Description {
        HttpMethod method = HttpMethod::Get;
        /// The action that ends the path.
        std::string name;
        std::string uri;
        std::vector<FormField> form;
    };

    explicit NetworkBackendRequestBase(Description description);

    const std::string& RequestName() const { return description.name; }
    const std::string& Uri() const { return description.uri; }
    void SetUri(std::string uri) { description.uri = std::move(uri); }
    virtual bool IsLoggedWhenRequest() const { return true; }

    virtual void RequestToBackend();
    /// The callback is not called.
    virtual void CancelTheRequest();
    /// True while the request is queued or in flight, its own callback included.
    bool IsRequesting() const;
    /// As `IsRequesting`, but false from the moment the result is reported.
    bool IsAwaitingResponse() const { return !isReported && IsRequesting(); }

    // The queue's side, in the order called.
    virtual Owned<HttpRequest> CreateRequest(Callback<HttpRequest&> onRequestFinish);
    /// The envelope, or nothing when the response cannot be read.
    [[nodiscard]] Shared<BaseResponseModel> TryCreateResponse(const HttpResponse* response) const;
    virtual void ReportResponseResult(bool success, const Shared<BaseResponseModel>& baseResponseModel);
    /// Reports a call that failed on the way (see `BaseResponseModel::IsFailedOnTheWay`).
    void ReportFailedOnTheWay();

protected:
    static NetworkBackendManager& Manager();

    HttpMethod Method() const { return description.method; }
    Owned<HttpRequest> CreateRequestTo(std::string uri, Callback<HttpRequest&> onRequestFinish) const;

private:
    virtual Shared<BaseResponseModel> CreateEnvelope() const = 0;
    virtual bool HasResponseCallback() const = 0;
    virtual void InvokeResponseCallback(const BaseResponseModel& envelope) const = 0;

    Description description;
    bool isReported = false;
};

/// A request that tells the backend which hub connection its pushes should go to.
class GetConnectionIdRequestBase : public NetworkBackendRequestBase {
public:
    using NetworkBackendRequestBase::NetworkBackendRequestBase;

    Owned<HttpRequest> CreateRequest(Callback<HttpRequest&> onRequestFinish) override;
};

/// A request whose reply carries a `T`; `JsonValue` where the payload is not read.
template <class T, class Base = NetworkBackendRequestBase>
class BackendRequest : public Base {
public:
    using Response = EventResponseModel<T>;
    using ResponseCallback = Callback<const Response&>;

    /// Further arguments go to the base.
    template <class... Args>
    BackendRequest(NetworkBackendRequestBase::Description description, ResponseCallback callback, Args... args)
        : Base(std::move(description), std::move(args)...), responseResultCallback(std::move(callback)) {}

    void SetReponseCallback(ResponseCallback callback) { responseResultCallback = std::move(callback); }

private:
    Shared<BaseResponseModel> CreateEnvelope() const override { return MakeShared<Response>(); }
    bool HasResponseCallback() const override { return static_cast<bool>(responseResultCallback); }
    void InvokeResponseCallback(const BaseResponseModel& envelope) const override {
        responseResultCallback(static_cast<const Response&>(envelope));
    }

    ResponseCallback responseResultCallback;
};

template <class T>
using ConnectionIdRequest = BackendRequest<T, GetConnectionIdRequestBase>;

} // namespace pellinor
