/*
 * Interface that gives a list's length and its entries as strings by index.
 */
#pragma once
#include <string>

namespace gcn {

class ListModel {
public:
    virtual ~ListModel() = default;
    virtual int getNumberOfElements() = 0;
    virtual std::string getElementAt(int i) = 0;
};

} // namespace gcn
