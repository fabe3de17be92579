#pragma once

#include "engine/core/json.h"
#include "game/foundation/prelude.h"

#include <type_traits>

namespace pellinor {

/// The envelope around every reply of the backend.
struct BaseResponseModel {
    virtual ~BaseResponseModel() = default;
    virtual void Describe(Fields& fields);
    /// True when the reply ought to carry a payload and has none.
    virtual bool LacksData() const { return false; }

    /// False when the call failed on the way or its reply could not be read. The rest is then empty, so that
    /// `IsSuccess` alone says whether the call worked.
    bool IsNetworkSuccess = false;
    /// True when the call failed before a reply with a success status came back: a time-out, a failed connection
    /// or an error status. The request queue tells the player of those itself, so a caller adds no error of its own.
    bool IsFailedOnTheWay = false;

    int ClientId = 0;
    std::string Action;
    int64_t ServerTime = 0;
    JsonValue Result;
    std::vector<std::string> SupportedClients;
    /// The backend's verdict.
    bool IsSuccess = false;
    std::string Error;
    std::string ErrorCode;
};

/// An envelope with the payload of its request.
template <class T>
struct EventResponseModel final : BaseResponseModel {
    void Describe(Fields& fields) override {
        BaseResponseModel::Describe(fields);
        fields("name", Name);
        fields("data", Data);
    }
    bool LacksData() const override {
        if constexpr (std::is_same_v<T, JsonValue>)
            return false;
        else
            return !Data;
    }

    std::string Name;
    /// Empty when the reply has none.
    Shared<T> Data;
};

/// One page of a search.
template <class T>
struct PagingModel {
    void Describe(Fields& fields) {
        fields("Page", Page);
        fields("HowMany", HowMany);
        fields("NextPage", NextPage);
        fields("PreviousPage", PreviousPage);
        fields("Data", Data);
        fields("Total", Total);
        fields("LastPage", LastPage);
        fields("ShowNext", ShowNext);
        fields("ShowPrevious", ShowPrevious);
    }

    int Page = 0;
    int HowMany = 0;
    int NextPage = 0;
    int PreviousPage = 0;
    std::vector<Shared<T>> Data;
    int Total = 0;
    int LastPage = 0;
    bool ShowNext = false;
    bool ShowPrevious = false;
};

} // namespace pellinor
