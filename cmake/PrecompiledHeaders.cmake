# Precompiled headers: the heavy outside headers that most files of a target include are
# compiled once for the target instead of once per batch of its sources.
set(TESSERA_PCH_STD <algorithm> <filesystem> <functional> <map> <memory> <optional> <string>
                    <string_view> <vector>)
set(TESSERA_PCH_SQLITE <SQLiteCpp/Database.h> <SQLiteCpp/Statement.h> <SQLiteCpp/Transaction.h>)
set(TESSERA_PCH_QT <QApplication> <QComboBox> <QDialog> <QDialogButtonBox> <QFormLayout>
                   <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QListWidget> <QPushButton>
                   <QString> <QTableView> <QVBoxLayout> <QWidget>)
set(TESSERA_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# tessera_precompile(TARGET [HEADERS...]): the standard headers and the given ones.
function(tessera_precompile target)
    target_precompile_headers(${target} PRIVATE ${TESSERA_PCH_STD} ${ARGN})
endfunction()
