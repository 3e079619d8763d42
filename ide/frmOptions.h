// The options dialog: sixteen settings on three tabs (editor flags, source folder and colours;
// the serial port; file and web locations). It reads the settings when it opens, works on its
// own controls only, and stores them all and writes the settings file when OK is pressed; Cancel
// and the close box store nothing.
#pragma once

#include "ide/IdeContext.h"
#include "ide/clsCommonDialog.h"

#include <QDialog>
#include <QFont>

#include <cstdint>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabBar;

namespace qarn {

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(IdeContext& Context, QWidget* Parent = nullptr);
    ~frmOptions() override;

    // The handlers, callable from tests.
    void TabStrip1_Click(const QString& Key);
    void optCom_Click(int Number);  // 1 to 4
    void txtOtherComport_Change();
    void chkColourSource_Click();
    void cmdChangeEditPage_Click();
    void cmdChangeTerminalPage_Click();
    void cmdChangeTerminalText_Click();
    void btnFontToUse_Click();
    void cmdHelpfileName_Click();
    void cmdInstructionsConfig_Click();
    // Double click in the folder list: that folder becomes the source folder.
    void DirDefaultSource_DblClick(const QString& Folder);
    void cmdOK_Click();
    void cmdCancel_Click();

    QString PortName() const { return mPortName; }
    // The folder the folder list stands at ("" when none was loaded or chosen).
    QString SourceFolder() const { return mFolder; }
    QString SelectedPathText() const;
    // The sample labels' values, as OK stores them.
    std::uint32_t EditPageColour() const { return mEditBack; }
    std::uint32_t EditTextColour() const { return mEditText; }
    std::uint32_t TerminalBackColour() const { return mTermBack; }
    std::uint32_t TerminalTextColour() const { return mTermText; }
    QFont EditFont() const { return mEditFont; }
    // The key of the tab whose frame is shown.
    QString ShownFrame() const;

private:
    void BuildGeneralFrame();
    void BuildKelvaneFrame();
    void BuildAdvancedFrame();
    void LoadSettings();
    void LoadGroup(const QString& Label, const std::function<QString()>& Load);
    void LoadPort();
    QString LoadSourceFolder();
    void ShowFolder(const QString& Folder);
    void SelectComOption(int Number);
    void ClearComOptions();
    void PaintSamples();
    std::uint32_t PickColour(std::uint32_t Current);
    void BrowseFile(QLineEdit* Box, const QString& Filter);
    clsCommonDialog& CommonDialog();
    void StoreSettings();

    IdeContext& mContext;
    std::unique_ptr<clsCommonDialog> mDialog;
    QString mPortName;
    // The source folder: what setting 10 held, and the folder it named or the user chose
    // ("" when neither).
    QString mFolderSetting;
    QString mFolder;
    std::uint32_t mEditBack = 0;
    std::uint32_t mEditText = 0;
    std::uint32_t mTermBack = 0;
    std::uint32_t mTermText = 0;
    QFont mEditFont;
    bool mSettingOtherPort = false;

    QTabBar* mTabs = nullptr;
    QWidget* mGeneral = nullptr;
    QWidget* mKelvane = nullptr;
    QWidget* mAdvanced = nullptr;
    QCheckBox* mColourSource = nullptr;
    QCheckBox* mLoadLast = nullptr;
    QCheckBox* mShowObjectCode = nullptr;
    QCheckBox* mSaveWarning = nullptr;
    QListWidget* mFolderList = nullptr;
    QLabel* mSelectedPath = nullptr;
    QLabel* mEditSample = nullptr;
    QLabel* mTerminalSample = nullptr;
    QButtonGroup* mComGroup = nullptr;
    QRadioButton* mCom[4] = {};
    QLineEdit* mOtherPort = nullptr;
    QLineEdit* mInstructionFile = nullptr;
    QLineEdit* mHelpFile = nullptr;
    QLineEdit* mVelmoraSite = nullptr;
    QLineEdit* mSourceSite = nullptr;
};

}  // namespace qarn
