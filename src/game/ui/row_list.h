#pragma once

#include "game/foundation/prelude.h"
#include "game/ui/row_turnover.h"

namespace pellinor {

/// Rows copied from one template into one container. The list grows as needed and hides its surplus for next time.
/// A row's `Init()`, `Depopulate()` and `Dispose()` are called where it has them, and a pooled row is rented.
///
///     rows.Describe(fields, "rowTemplate", "container");                     // in Describe
///     rows.OnCreated(Bind(this, [this](UIMailRow& row) { row.EventClicked.Relay(this, EventMailClicked); }));
///     rows.Populate(model.Mails);                                            // row->Populate(mail) for each
///     for (const Ref<UIMailRow>& row : rows) ...                             // the rows that are shown
template <class T>
class RowList {
public:
    void Describe(Fields& fields, std::string_view templateName, std::string_view containerName) {
        fields(templateName, rowTemplate);
        fields(containerName, container);
    }
    /// For a list whose template or container is described elsewhere.
    void SetSource(Ref<T> source, Transform* parent) {
        rowTemplate = std::move(source);
        container = parent;
    }
    const Ref<T>& RowTemplate() const { return rowTemplate; }
    const Ref<Transform>& Container() const { return container; }
    /// Runs once for each new row, after its `Init`: the place to listen to it.
    void OnCreated(Callback<T&> callback) { onCreated = std::move(callback); }

    template <class Models>
    void Populate(const Models& models) {
        Populate(models, [](T& row, const auto& model) { row.Populate(model); });
    }
    /// Calls `fill(row, model)` for each model. A row that then shows another entry holds back clicks a while.
    template <class Models, class Fill>
    void Populate(const Models& models, Fill fill) {
        Resize(Count(models));
        int index = 0;
        for (const auto& model : models) {
            T& row = *rows[index++];
            RefillRow(row, [&] { fill(row, model); });
        }
    }

    /// Shows exactly this many rows.
    void Resize(int count) {
        count = std::max(count, 0);
        while (Count(rows) < count)
            CreateRow();
        for (int index = count; index < shownCount; ++index) {
            if constexpr (requires(T& row) { row.Depopulate(); })
                rows[index]->Depopulate();
            rows[index]->SetActive(false);
        }
        for (int index = 0; index < count; ++index)
            rows[index]->SetActive(true);
        shownCount = count;
    }
    /// Shows one more row.
    Ref<T> Add() {
        Resize(shownCount + 1);
        return rows[shownCount - 1];
    }
    void Clear() { Resize(0); }

    /// Gives the rows up. Rows also go with their container, so a page that is unloaded need not call it.
    void Dispose() {
        shownCount = 0;
        for (const Ref<T>& row : std::exchange(rows, {})) {
            if (row.IsLive())
                DisposeRow(*row);
        }
    }

    /// These are about the rows that are shown.
    size_t size() const { return shownCount; }
    bool empty() const { return shownCount == 0; }
    const Ref<T>& operator[](int index) const { return rows.at(index < shownCount ? index : rows.size()); }
    const Ref<T>* begin() const { return rows.data(); }
    const Ref<T>* end() const { return rows.data() + shownCount; }
    using value_type = Ref<T>;

private:
    void CreateRow() {
        Ref<T> row;
        if constexpr (requires(T& source) { source.Rent(container.Get()); })
            row = rowTemplate->Rent(container.Get()).template As<T>();
        else
            row = Instantiate(rowTemplate, container);
        rows.push_back(row);
        row->SetActive(true);
        if constexpr (requires { row->Init(); })
            row->Init();
        onCreated(*row);
    }

    static void DisposeRow(T& row) {
        if constexpr (requires { row.Dispose(); })
            row.Dispose();
        if constexpr (requires { row.Return(); }) {
            row.Return();
        } else {
            row.SetActive(false);
            Destroy(row.GetSceneObject());
        }
    }

    Ref<T> rowTemplate;
    Ref<Transform> container;
    Callback<T&> onCreated;
    std::vector<Ref<T>> rows;
    int shownCount = 0;
};

} // namespace pellinor
