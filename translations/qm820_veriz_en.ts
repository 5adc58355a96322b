<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ChartOptionPanel</name>
    <message>
        <source>溫度 SV</source>
        <translation>Temp. SV</translation>
    </message>
    <message>
        <source>溫度 PV</source>
        <translation>Temp. PV</translation>
    </message>
    <message>
        <source>溫度 MV</source>
        <translation>Temp. MV</translation>
    </message>
    <message>
        <source>濕度 SV</source>
        <translation>Humi. SV</translation>
    </message>
    <message>
        <source>濕度 PV</source>
        <translation>Humi. PV</translation>
    </message>
    <message>
        <source>濕度 MV</source>
        <translation>Humi. MV</translation>
    </message>
    <message>
        <source>溫度(℃)</source>
        <translation>Temperature (℃)</translation>
    </message>
    <message>
        <source>濕度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>溫度SV</source>
        <translation>T.SV</translation>
    </message>
    <message>
        <source>溫度PV</source>
        <translation>T.PV</translation>
    </message>
    <message>
        <source>溫度MV</source>
        <translation>T.MV</translation>
    </message>
    <message>
        <source>濕度SV</source>
        <translation>H.SV</translation>
    </message>
    <message>
        <source>濕度PV</source>
        <translation>H.PV</translation>
    </message>
    <message>
        <source>濕度MV</source>
        <translation>H.MV</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>曲線設定</source>
        <translation>Curve settings</translation>
    </message>
    <message>
        <source>曲線</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>捲軸</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>縮放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>邊框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Y範圍</source>
        <translation>Y range</translation>
    </message>
    <message>
        <source>編輯</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>列印 &amp;&amp; 邊界(mm)</source>
        <translation>Print &amp;&amp; margins (mm)</translation>
    </message>
    <message>
        <source>列印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>線條</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>標題</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>刻度</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>無法列印:沒有設定印表機,或印表機無法使用。</source>
        <translation>Cannot print: no printer is set up, or the printer cannot be used.</translation>
    </message>
    <message>
        <source>時間軸</source>
        <translation>Time axis</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>選擇檔路徑</source>
        <translation>Choose the file path</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>GapText</name>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 小時 %2 分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 天 %2 小時</source>
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>時鐘倒退 %1</source>
        <translation>clock set back %1</translation>
    </message>
    <message>
        <source>時間缺口：%1 個（共 %2）</source>
        <translation>gaps in time: %1 (%2 in all)</translation>
    </message>
    <message>
        <source>時鐘倒退：%1 次</source>
        <translation>clock set back: %1 ×</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>HelpLauncher</name>
    <message>
        <source>無法啟動所選的程式:
%1</source>
        <translation>The chosen program could not be started:
%1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>設定無法儲存:%1 都無法寫入。本次的設定保留到程式結束。(按一下關閉)</source>
        <translation>Settings cannot be stored: %1 cannot be written. The settings of this run are kept until the program ends. (Click to close)</translation>
    </message>
    <message>
        <source>匯出中… Esc 取消</source>
        <translation>Exporting… Esc cancels</translation>
    </message>
    <message>
        <source>記錄檔無法讀到結尾,活頁簿只含之前的行。</source>
        <translation>The record file could not be read to its end; the workbook holds the lines before.</translation>
    </message>
    <message>
        <source>有 %1 行超出工作表的欄數或儲存格長度,已截斷。</source>
        <translation>%1 lines did not fit the sheet&apos;s columns or a cell&apos;s length and were cut.</translation>
    </message>
    <message>
        <source>此檔案為 UTF-16 編碼,無法讀取:
%1</source>
        <translation>This file is UTF-16 encoded and cannot be read:
%1</translation>
    </message>
    <message>
        <source>記憶體不足,無法讀取記錄檔:
%1
約需 %2 記憶體。</source>
        <translation>Not enough memory to read the record file:
%1
It needs about %2 of memory.</translation>
    </message>
    <message>
        <source>檔案目錄</source>
        <translation>File folder</translation>
    </message>
    <message>
        <source>路徑</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>曲線儲存</source>
        <translation>Save curve</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>曲線範圍</source>
        <translation>Curve range</translation>
    </message>
    <message>
        <source>讀取中… Esc 取消</source>
        <translation>Loading… Esc cancels</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>無法讀取記錄檔:
%1</source>
        <translation>The record file cannot be read:
%1</translation>
    </message>
    <message>
        <source>退出?</source>
        <translation>Exit?</translation>
    </message>
</context>
<context>
    <name>OpenWithDialog</name>
    <message>
        <source>開啟方式</source>
        <translation>Open with</translation>
    </message>
    <message>
        <source>瀏覽...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>選擇用來開啟此文件的程式:</source>
        <translation>Choose the program to open this document with:</translation>
    </message>
    <message>
        <source>選擇程式</source>
        <translation>Choose a program</translation>
    </message>
</context>
<context>
    <name>PrintFooter</name>
    <message>
        <source>檔案: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>記錄: %1 – %2 (%3 筆)</source>
        <translation>Records: %1 – %2 (%3)</translation>
    </message>
    <message>
        <source>列印時間: %1</source>
        <translation>Printed at: %1</translation>
    </message>
</context>
<context>
    <name>RecordOrigin</name>
    <message>
        <source>%1  編號 %2</source>
        <translation>%1  No. %2</translation>
    </message>
    <message>
        <source>%1 – %2 (%3 個檔案)</source>
        <translation>%1 – %2 (%3 files)</translation>
    </message>
</context>
<context>
    <name>QcpStatisticsPanel</name>
    <message>
        <source>複製</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>統計 (S)</source>
        <translation>Statistics (S)</translation>
    </message>
    <message>
        <source>複製統計</source>
        <translation>Copy statistics</translation>
    </message>
    <message>
        <source>列印…</source>
        <translation>Print…</translation>
    </message>
</context>
<context>
    <name>RangeDialog</name>
    <message>
        <source>選擇範圍</source>
        <translation>Select range</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>日期/時間</source>
        <translation>Date/time</translation>
    </message>
    <message>
        <source>溫度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>濕度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>開始/結束:日時誤謬</source>
        <translation>Start/end: date-time error</translation>
    </message>
    <message>
        <source>依時間...</source>
        <translation>By time...</translation>
    </message>
    <message>
        <source>目前畫面</source>
        <translation>Current view</translation>
    </message>
</context>
<context>
    <name>RangeTimeDialog</name>
    <message>
        <source>依時間選擇範圍</source>
        <translation>Select range by time</translation>
    </message>
    <message>
        <source>記錄時間: %1 – %2</source>
        <translation>Records: %1 – %2</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>結束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>%1 或之後沒有記錄</source>
        <translation>No record at %1 or later</translation>
    </message>
</context>
<context>
    <name>RangeWindow</name>
    <message>
        <source>曲線範圍</source>
        <translation>Curve range</translation>
    </message>
    <message>
        <source>選擇範圍</source>
        <translation>Select range</translation>
    </message>
    <message>
        <source>曲線儲存</source>
        <translation>Save curve</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>화면프린트</source>
        <translation>Screen print</translation>
    </message>
</context>
<context>
    <name>ViewStatistics</name>
    <message>
        <source>%1 筆</source>
        <translation>%1 records</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>%1 天 </source>
        <translation>%1 d </translation>
    </message>
</context>
<context>
    <name>WorkbookNotice</name>
    <message>
        <source>沒有程式開啟活頁簿。活頁簿存於:
%1</source>
        <translation>No program opened the workbook. It is saved at:
%1</translation>
    </message>
    <message>
        <source>開啟資料夾</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>資料夾也無法開啟:
%1</source>
        <translation>The folder could not be opened either:
%1</translation>
    </message>
    <message>
        <source>無法寫入活頁簿。</source>
        <translation>The workbook could not be written.</translation>
    </message>
    <message>
        <source>無法寫入活頁簿:
%1</source>
        <translation>The workbook could not be written:
%1</translation>
    </message>
</context>
</TS>
