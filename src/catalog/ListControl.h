#pragma once
// A single-choice list of texts, each carrying a number ("item data"). The catalogues fill
// lists through it; the GUI binds it to a widget, tests and the CLI use ItemList.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

class ListControl {
public:
    static constexpr int kNoSelection = -1;

    virtual ~ListControl() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& text, std::int32_t itemData) = 0;
    virtual int ListCount() const = 0;
    virtual std::int32_t ItemData(int index) const = 0;
    virtual int ListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
};

class ItemList : public ListControl {
public:
    struct Item {
        std::string text;
        std::int32_t itemData = 0;
        bool operator==(const Item&) const = default;
    };

    void Clear() override {
        items_.clear();
        selected_ = kNoSelection;
    }
    void AddItem(const std::string& text, std::int32_t itemData) override {
        items_.push_back({text, itemData});
    }
    int ListCount() const override { return static_cast<int>(items_.size()); }
    std::int32_t ItemData(int index) const override {
        return items_.at(static_cast<std::size_t>(index)).itemData;
    }
    int ListIndex() const override { return selected_; }
    void SetListIndex(int index) override { selected_ = index; }

    const std::vector<Item>& Items() const { return items_; }

private:
    std::vector<Item> items_;
    int selected_ = kNoSelection;
};

}  // namespace tessera
