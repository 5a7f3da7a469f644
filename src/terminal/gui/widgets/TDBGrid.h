#pragma once
// The rows of a data set as a table: a title bar of column headers above a
// list of rows drawn straight from the data set, a selected row moved by
// keys, touches and swipes (with a decelerating glide), colour rules for
// row texts, one row in bold, and a refresh that re-runs the query.
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "guisan/color.hpp"
#include "guisan/listmodel.hpp"
#include "guisan/widgets/button.hpp"
#include "guisan/widgets/container.hpp"
#include "guisan/widgets/listbox.hpp"
#include "terminal/gui/widgets/TDBDataSet.h"

class TDBGrid;

class THeaderButton : public gcn::Button {
public:
    THeaderButton(const std::string& caption, const std::string& captionLine2, const std::string& fieldName);
    void draw(gcn::Graphics* graphics) override;
    void adjustSize() {}
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(THeaderButton); }

    std::string FieldName;
    std::string CaptionLine2;
};

struct TCell {
    int cw = 0;
    std::string FieldName;
    unsigned Allignment = 0;
    bool FormatAsCurrency = false;
    THeaderButton* widget = nullptr;
    // The width asked for, and the least its caption and texts need (0:
    // not measured). cw is what the grid gives it.
    int want = 0;
    int need = 0;
};

struct TRowColor {
    std::string FieldName;
    std::string Value;
    gcn::Color rColor;
};

class TDBGridListModel : public gcn::ListModel {
public:
    int getNumberOfElements() override { return pDataSet != nullptr ? 1000 : 0; }
    std::string getElementAt(int) override { return std::string(); }
    TDBDataSet* pDataSet = nullptr;
};

class TDBGridListBox : public gcn::ListBox {
public:
    using TSelectFunc = std::function<int(void* sender, TDBField* keyField)>;

    TDBGridListBox(TDBGridListModel* model, TDBDataSet* dataSet, TDBGrid* grid);
    ~TDBGridListBox() override;

    void draw(gcn::Graphics* graphics) override;
    // The shown rows' texts; moving while a swipe glides.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TDBGridListBox); }
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    void keyPressed(gcn::KeyEvent&) override {}

    void setSelected(int64_t index);
    int getSelected() const { return mSelected; }
    void Last();
    void setRowHeight(int height);
    void setMyHeight(int height);
    int getHeight() const { return Height; }
    void addRowColorRule(const std::string& field, const std::string& value, const gcn::Color& colour);
    void scrollListBox();
    int RowCount();

    TDBGridListModel* ListModel;
    TDBDataSet* pDataSet;
    TDBGrid* pDBGrid;
    int Height = 0;
    int64_t drawStart = 0;
    int64_t nLines = 0;
    int64_t highlightedRow = -1;
    int RowHeight = 20;
    std::vector<TRowColor*> RowColors;
    TSelectFunc onSelect;
    void* sender = nullptr;
    TDBField* pSelectedField = nullptr;
    int mCurrent = 0;
    int MouseStartY = 0;
    float mVelocity = 0;
    uint32_t mScrollStartTS = 0;
    int mScrollStartOffset = 0;
};

class TDBGrid : public gcn::Container {
public:
    TDBGrid(TDBDataSet* dataSet, int headerHeight, int rowHeight, gcn::Container* parent, int x, int y, int w, int h,
            gcn::Font* font);
    ~TDBGrid() override;

    int AddTitleColumn(const std::string& caption, const std::string& caption2, const std::string& fieldName,
                       int width, unsigned alignment, bool formatAsCurrency);
    int AddTitleColumn(const std::string& caption, const std::string& fieldName, int width, unsigned alignment,
                       bool formatAsCurrency);
    void SetTitleColumnCaption(int column, const std::string& caption);
    int AddRowColorRule(const std::string& field, const std::string& value, const gcn::Color& colour);
    int setOnSelectFunction(TDBGridListBox::TSelectFunc function, void* sender);
    void setRowsHeight(int h);
    void setTitleBarHeight(int h);
    void setNLines(int n);
    void setHeight(int h);
    void SetFont(gcn::Font* font);
    // Each column as wide as asked, wider where its texts need it; past the
    // grid's width the columns give up first what their texts leave free,
    // then the widest give way.
    void FitColumns();

    int Open();
    int Close() { return 0; }
    int Refresh();
    int Previous();
    int Next();
    int PageUp();
    int PageDown();
    int SelectFirst();
    int SelectLast();

    void draw(gcn::Graphics* graphics) override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TDBGrid); }

    TDBDataSet* pDataSet;
    TDBGridListBox* DBListBox = nullptr;
    gcn::Container* TitleBar = nullptr;
    std::vector<TCell*> HeaderCells;
    int AutoGet = 0;

private:
    // The least widths of the captions and of the texts of the rows held.
    void MeasureColumns();

    TDBGridListModel* mListModel = nullptr;
};
