#pragma once
// The texts of one ticket to print, as the ticketing fills them and the
// station's printer hook reads them: 18 fields, indexed by TPFieldName.
#include <array>
#include <string>

enum TPFieldName {
    T_Establish = 0,
    T_Location,
    T_City,
    T_Type,
    T_ValBar,
    T_ValTxt,
    T_ValIdTxtB,
    T_Date,
    T_Time,
    T_TicketNo,
    T_AmountTxt,
    T_Pad,
    T_Amount,
    T_VoidTxt,
    T_ExpDays,
    T_MachineId,
    T_ValIdTxtR,
    T_FieldCount = 18
};

class TTicketData {
public:
    void SetField(int index, const std::string& text)
    {
        if (index >= 0 && index < T_FieldCount)
            m_data[static_cast<size_t>(index)] = text;
    }
    std::string GetField(int index) const
    {
        return index >= 0 && index < T_FieldCount ? m_data[static_cast<size_t>(index)] : std::string();
    }
    void ClrData() { m_data.fill(std::string()); }

private:
    std::array<std::string, T_FieldCount> m_data;
};
