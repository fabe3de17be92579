#pragma once

#include "engine/ui/scroll_view.h"
#include "game/foundation/prelude.h"
#include "game/ui/row_turnover.h"

namespace pellinor {

/// The part of ScrollingRowList that does not depend on the row's class.
class ScrollingRowListCore : public Object {
public:
    /// Rows beyond those that fit in the view, so that a fast scroll shows no gap.
    static constexpr int SPARE_ROWS = 2;

    /// Rows that exist, whatever the length of the list.
    int RowCount() const { return Count(rows); }
    /// The index that the topmost row shows.
    int FirstIndex() const { return firstIndex; }

protected:
    void Setup(ScrollView& scrollView, float rowHeight, float gap);
    /// Sizes the content for `count` rows and asks for as many rows as can be seen at once. The view goes back to the
    /// top, or stays where it was as far as the new length allows.
    int Resize(int count, bool isKeepingPlace);
    void AddRow(RectTransform& row) { rows.push_back({&row, -1}); }
    /// Places and refills the rows that the view now reaches; a row is refilled only when its index changes.
    void Refresh(bool isRefillAll);
    virtual void Fill(int rowSlot, int index) = 0;
    virtual void Hide(int rowSlot) = 0;
    RectTransform* Content() const { return scroll ? scroll->Content().Get() : nullptr; }

private:
    struct Slot {
        Ref<RectTransform> rect;
        int index;
    };

    void OnScrolled(Vector2) { Refresh(false); }

    Ref<ScrollView> scroll;
    std::vector<Slot> rows;
    float rowHeight = 0, gap = 0;
    int totalCount = 0, firstIndex = 0;
};

/// A long list in a scroll view with a small, fixed set of rows: as the list scrolls, rows that leave at one end show
/// the entries that come in at the other. Pooled rows are rented; each row's `Init` runs once.
///
///     rows.Setup(*scroll, rowTemplate, Bind(this, [this](UIMailRow& row, int index) { row.Populate(mails[index]); }));
///     rows.Populate(Count(mails));
template <class T>
class ScrollingRowList : public ScrollingRowListCore {
public:
    /// The rows take the template's height; `gap` lies between two.
    void Setup(ScrollView& scrollView, Ref<T> source, Callback<T&, int> fill, float gap = 0) {
        rowTemplate = std::move(source);
        onFill = std::move(fill);
        ScrollingRowListCore::Setup(scrollView, RectTransform::Of(rowTemplate.Get())->Size().y, gap);
    }
    /// Runs once for each new row, after its `Init`: the place to listen to it.
    void OnCreated(Callback<T&> callback) { onCreated = std::move(callback); }
    /// Shows `count` entries from the top of the list, filling every row anew; with `isKeepingPlace` the list stays
    /// where it was scrolled to, as for a list whose entries changed under the player's eyes.
    void Populate(int count, bool isKeepingPlace = false) {
        const int needed = Resize(count, isKeepingPlace);
        while (Count(shown) < needed)
            CreateRow();
        Refresh(true);
    }
    const std::vector<Ref<T>>& Rows() const { return shown; }

private:
    void CreateRow() {
        Ref<T> row;
        if constexpr (requires(T& source) { source.Rent(static_cast<Transform*>(nullptr)); })
            row = rowTemplate->Rent(Content()).template As<T>();
        else
            row = Instantiate(rowTemplate.Get(), Content());
        if constexpr (requires { row->Init(); })
            row->Init();
        onCreated(*row);
        shown.push_back(row);
        AddRow(*RectTransform::Of(row.Get()));
    }
    void Fill(int rowSlot, int index) override {
        T& row = *shown.at(rowSlot);
        row.SetActive(true);
        RefillRow(row, [&] { onFill(row, index); });
    }
    void Hide(int rowSlot) override { shown.at(rowSlot)->SetActive(false); }

    Ref<T> rowTemplate;
    Callback<T&, int> onFill;
    Callback<T&> onCreated;
    std::vector<Ref<T>> shown;
};

} // namespace pellinor
