#pragma once
// A one-line caption without a box or background.
#include <string>
#include <typeinfo>

#include "guisan/widget.hpp"

namespace gcn {

class Label : public Widget {
public:
    Label();
    explicit Label(const std::string& caption);

    void draw(Graphics* graphics) override;
    void drawBorder(Graphics* graphics) override;

    int foldLook(uint64_t& hash) const override
    {
        const int report = Widget::foldLook(hash);
        foldText(hash, mCaption);
        foldValue(hash, mAlignment);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(Label); }

    const std::string& getCaption() const { return mCaption; }
    void setCaption(const std::string& caption) { mCaption = caption; }
    void setAlignment(unsigned int alignment) { mAlignment = alignment; }
    unsigned int getAlignment() const { return mAlignment; }
    void adjustSize();

protected:
    std::string mCaption;
    unsigned int mAlignment;
};

} // namespace gcn
