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
    <message>
        <source>檢閱測試… (Ctrl+R)</source>
        <translation>Review the test… (Ctrl+R)</translation>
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
    <name>QcpChartView</name>
    <message>
        <source>游標 A 設在此 (A)</source>
        <translation>Cursor A here (A)</translation>
    </message>
    <message>
        <source>游標 B 設在此 (B)</source>
        <translation>Cursor B here (B)</translation>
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
    <name>ReportText</name>
    <message>
        <source>%1 小時 (%2 %)</source>
        <translation>%1 h (%2 %)</translation>
    </message>
    <message>
        <source>無</source>
        <translation>none</translation>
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
        <source>記錄檔</source>
        <translation>Record files</translation>
    </message>
    <message>
        <source>%1 個檔案依時間順序合併為一份記錄，共 %2 筆。</source>
        <translation>%1 files joined in time order into one recording of %2 records.</translation>
    </message>
    <message>
        <source>檔案</source>
        <translation>File</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>%1 位元組</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>記錄</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>第一筆時間</source>
        <translation>First time</translation>
    </message>
    <message>
        <source>最後一筆時間</source>
        <translation>Last time</translation>
    </message>
    <message>
        <source>一般間隔</source>
        <translation>Usual interval</translation>
    </message>
    <message>
        <source>時間缺口</source>
        <translation>Gaps in time</translation>
    </message>
    <message>
        <source>%1 個，共 %2</source>
        <translation>%1, %2 in all</translation>
    </message>
    <message>
        <source>重複時間</source>
        <translation>Duplicate time stamps</translation>
    </message>
    <message>
        <source>時間倒退</source>
        <translation>Time stamps going back</translation>
    </message>
    <message>
        <source>範圍與規則</source>
        <translation>Bands and rules</translation>
    </message>
    <message>
        <source>預設</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>溫度範圍</source>
        <translation>Temperature band</translation>
    </message>
    <message>
        <source>濕度範圍</source>
        <translation>Humidity band</translation>
    </message>
    <message>
        <source>間隔大於一般間隔的 %1 倍且至少 %2</source>
        <translation>a step longer than %1 times the usual interval and at least %2</translation>
    </message>
    <message>
        <source>活化能 ΔH</source>
        <translation>Activation energy ΔH</translation>
    </message>
    <message>
        <source>%1 kJ/mol</source>
        <translation>%1 kJ/mol</translation>
    </message>
    <message>
        <source>%1 小時</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>總計</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>總時間</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>超限次數</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>最長超限</source>
        <translation>Longest excursion</translation>
    </message>
    <message>
        <source>平均動力學溫度 (MKT)</source>
        <translation>Mean kinetic temperature (MKT)</translation>
    </message>
    <message>
        <source>MKT</source>
        <translation>MKT</translation>
    </message>
    <message>
        <source>無（記錄沒有時間）</source>
        <translation>none (the records have no times)</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>涵蓋率</source>
        <translation>Coverage</translation>
    </message>
    <message>
        <source>算術平均</source>
        <translation>Arithmetic mean</translation>
    </message>
    <message>
        <source>高</source>
        <translation>high</translation>
    </message>
    <message>
        <source>低</source>
        <translation>low</translation>
    </message>
    <message>
        <source>超限</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>沒有超限。</source>
        <translation>No excursions.</translation>
    </message>
    <message>
        <source>編號</source>
        <translation>No.</translation>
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
        <source>持續</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>峰值時間</source>
        <translation>Peak time</translation>
    </message>
    <message>
        <source>未穩定</source>
        <translation>not settled</translation>
    </message>
    <message>
        <source>設定值變更</source>
        <translation>Set-value steps</translation>
    </message>
    <message>
        <source>設定值沒有變更。</source>
        <translation>The set values did not change.</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>設定值</source>
        <translation>Set value</translation>
    </message>
    <message>
        <source>過衝</source>
        <translation>Overshoot</translation>
    </message>
    <message>
        <source>穩定時間</source>
        <translation>Settling
time</translation>
    </message>
    <message>
        <source>穩定後
PV − SV 平均</source>
        <translation>Mean
PV − SV</translation>
    </message>
    <message>
        <source>報告來源</source>
        <translation>How this report was made</translation>
    </message>
    <message>
        <source>程式</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>製作時間</source>
        <translation>Made at</translation>
    </message>
    <message>
        <source>以下指令可再製作相同的報告：</source>
        <translation>This command makes the same report again:</translation>
    </message>
    <message>
        <source>姓名 / 簽名</source>
        <translation>Name / signature</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>製表</source>
        <translation>Prepared</translation>
    </message>
    <message>
        <source>審核</source>
        <translation>Reviewed</translation>
    </message>
    <message>
        <source>核准</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>溫濕度試驗審查報告</source>
        <translation>Chamber test review report</translation>
    </message>
    <message>
        <source>圖表</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>第 %1 頁，共 %2 頁</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>°C / %RH</source>
        <translation>°C / %RH</translation>
    </message>
    <message>
        <source>允差內</source>
        <translation>In band</translation>
    </message>
    <message>
        <source>允差外</source>
        <translation>Out of band</translation>
    </message>
    <message>
        <source>過渡</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>未評估</source>
        <translation>Not assessed</translation>
    </message>
    <message>
        <source>超過 24 小時</source>
        <translation>Over 24 h</translation>
    </message>
    <message>
        <source>MKT = (ΔH/R) / −ln(Σ wᵢ·e^(−ΔH/(R·Tᵢ)) / Σ wᵢ)，Tᵢ 為克氏溫度，wᵢ 為每筆記錄代表的時間。</source>
        <translation>MKT = (ΔH/R) / −ln(Σ wᵢ·e^(−ΔH/(R·Tᵢ)) / Σ wᵢ), with Tᵢ in kelvin and wᵢ the time each record stands for.</translation>
    </message>
    <message>
        <source>未結束</source>
        <translation>open</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>偏離 SV</source>
        <translation>From SV</translation>
    </message>
    <message>
        <source>超出界限</source>
        <translation>Beyond
limit</translation>
    </message>
    <message>
        <source>偏離時間積</source>
        <translation>Deviation-
time</translation>
    </message>
    <message>
        <source>峰值時
另一量</source>
        <translation>Other PV
at peak</translation>
    </message>
    <message>
        <source>峰值時
MV</source>
        <translation>MV
at peak</translation>
    </message>
    <message>
        <source>註</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>結束為最後一筆超限記錄的時間加上它代表的時間。</source>
        <translation>The end is the last record out of band plus the time it stands for.</translation>
    </message>
    <message>
        <source>過衝 %</source>
        <translation>Overshoot %</translation>
    </message>
    <message>
        <source>標準差</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>波動度 ±</source>
        <translation>Fluctuation ±</translation>
    </message>
</context>
<context>
    <name>ReviewSetupPanel</name>
    <message>
        <source>允差帶</source>
        <translation>Tolerance bands</translation>
    </message>
    <message>
        <source>自訂範本名稱</source>
        <translation>Name of your own preset</translation>
    </message>
    <message>
        <source>儲存範本</source>
        <translation>Save preset</translation>
    </message>
    <message>
        <source>刪除範本</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>範本</source>
        <translation>Preset</translation>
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
        <source>在圖上顯示允差帶</source>
        <translation>Show the bands on the charts</translation>
    </message>
    <message>
        <source>規則</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source> 分</source>
        <translation> min</translation>
    </message>
    <message>
        <source>最短持續時間</source>
        <translation>Minimum duration</translation>
    </message>
    <message>
        <source>遲滯 (°C / %RH)</source>
        <translation>Hysteresis (°C / %RH)</translation>
    </message>
    <message>
        <source>合併間隔</source>
        <translation>Merge interval</translation>
    </message>
    <message>
        <source>穩定判定時間</source>
        <translation>Settled after staying</translation>
    </message>
    <message>
        <source>MKT 的 ΔH</source>
        <translation>ΔH of the MKT</translation>
    </message>
    <message>
        <source>SV ± 允差</source>
        <translation>SV ± tolerance</translation>
    </message>
    <message>
        <source>固定上下限</source>
        <translation>Fixed limits</translation>
    </message>
    <message>
        <source>低於 SV</source>
        <translation>below SV</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>low</translation>
    </message>
    <message>
        <source>高於 SV</source>
        <translation>above SV</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>high</translation>
    </message>
    <message>
        <source>(自訂)</source>
        <translation>(custom)</translation>
    </message>
</context>
<context>
    <name>ReviewTexts</name>
    <message>
        <source>%1 分鐘</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>無</source>
        <translation>none</translation>
    </message>
    <message>
        <source>時間計算:每筆記錄代表到下一筆記錄的時間,最多一個常用間隔 (%1);超出的時間(如記錄中斷)為「未評估」,不算在允差內。</source>
        <translation>Time: each record stands for the time until the next record, at most one usual interval (%1); the time beyond (a break in the recording) is &quot;not assessed&quot;, never counted in band.</translation>
    </message>
    <message>
        <source>同側間隔短於 %1 者合併為一次</source>
        <translation>excursions of one side less than %1 apart are merged into one</translation>
    </message>
    <message>
        <source>不合併</source>
        <translation>none merged</translation>
    </message>
    <message>
        <source>短於 %1 者不列出(其時間仍算在允差外)</source>
        <translation>those shorter than %1 are not listed (their time still counts out of band)</translation>
    </message>
    <message>
        <source>不論長短都列出</source>
        <translation>all listed, however short</translation>
    </message>
    <message>
        <source>超限:PV 在允差帶外;遲滯 %1 %2(回到帶內該值以上才算結束);%3;%4。碰到記錄中斷或資料兩端者標為「未結束」。</source>
        <translation>Excursion: PV outside its band; hysteresis %1 %2 (it ends once PV is that far back inside); %3; %4. One that reaches a break in the recording or an end of the data is marked &quot;open&quot;.</translation>
    </message>
    <message>
        <source>偏離時間積 (%1·h):每筆記錄超出最近界限的量乘以其代表的小時數之和。</source>
        <translation>Deviation-time (%1·h): the sum over the records of the distance beyond the nearest limit times the hours each stands for.</translation>
    </message>
    <message>
        <source>穩定時間:設定值改變起,到 PV 進入允差帶並停留 %1 的第一筆記錄為止;這段時間為「過渡」,不算在帶內也不算在帶外。</source>
        <translation>Settling time: from the set-value change to the first record from which PV is in its band and stays there %1; that time is &quot;transition&quot;, neither in band nor out.</translation>
    </message>
    <message>
        <source>過衝:新設定值期間 PV 越過新設定值(離開舊設定值的方向)的最大量,及其佔設定值變化量的百分比。</source>
        <translation>Overshoot: how far PV went past the new set value (away from the old one) while it held, absolute and in percent of the step.</translation>
    </message>
    <message>
        <source>穩定後偏差:穩定後到下一次設定值改變為止,各筆記錄 PV − SV 的平均值與標準差。</source>
        <translation>After settling: mean and standard deviation of PV − SV over the records from settling to the next set-value change.</translation>
    </message>
    <message>
        <source>波動度:穩定後 PV 的 ±(最大值 − 最小值)/ 2。</source>
        <translation>Fluctuation: ± half of PV&apos;s maximum − minimum after settling.</translation>
    </message>
    <message>
        <source>平均動力學溫度 (MKT):ΔH = %1 kJ/mol,R = 8.314 J/(mol·K),每筆記錄以其代表的時間加權,記錄中斷不計;覆蓋率為有加權的時間佔區間的比例。</source>
        <translation>Mean kinetic temperature (MKT): ΔH = %1 kJ/mol, R = 8.314 J/(mol·K), each record weighted by the time it stands for, breaks in the recording left out; coverage is the share of the window the weights cover.</translation>
    </message>
</context>
<context>
    <name>ReviewWindow</name>
    <message>
        <source>報告…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>報告無法寫入:%1</source>
        <translation>The report could not be written: %1</translation>
    </message>
    <message>
        <source>檢閱測試</source>
        <translation>Review the test</translation>
    </message>
    <message>
        <source>顯示允差帶</source>
        <translation>Show tolerance bands</translation>
    </message>
    <message>
        <source>超限</source>
        <translation>Excursions</translation>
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
        <source>允差內</source>
        <translation>In band</translation>
    </message>
    <message>
        <source>允差外</source>
        <translation>Out of band</translation>
    </message>
    <message>
        <source>過渡</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>未評估</source>
        <translation>Not assessed</translation>
    </message>
    <message>
        <source>超限次數</source>
        <translation>Excursions</translation>
    </message>
    <message>
        <source>最長超限</source>
        <translation>Longest excursion</translation>
    </message>
    <message>
        <source>超過 24 小時</source>
        <translation>Over 24 h</translation>
    </message>
    <message>
        <source>總計</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>控制品質</source>
        <translation>Control quality</translation>
    </message>
    <message>
        <source>在 A</source>
        <translation>At A</translation>
    </message>
    <message>
        <source>在 B</source>
        <translation>At B</translation>
    </message>
    <message>
        <source>B − A</source>
        <translation>B − A</translation>
    </message>
    <message>
        <source>每分鐘</source>
        <translation>Per minute</translation>
    </message>
    <message>
        <source>每小時</source>
        <translation>Per hour</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>在主圖上:Ctrl + 左鍵設游標 A,Ctrl + 右鍵設游標 B;圖有焦點時按 A 或 B 設在讀值游標處,C 清除兩者。平均、最小、最大含 A 與 B 之間的全部記錄。</source>
        <translation>On the main chart: Ctrl + left click sets cursor A, Ctrl + right click cursor B; with the chart focused, A or B puts that cursor at the value readout&apos;s record, C clears both. Mean, min and max take every record from A to B.</translation>
    </message>
    <message>
        <source>游標 A / B</source>
        <translation>Cursors A / B</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>高/低</source>
        <translation>High/low</translation>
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
        <source>持續</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>峰值</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>峰值時間</source>
        <translation>Peak time</translation>
    </message>
    <message>
        <source>偏離 SV</source>
        <translation>From SV</translation>
    </message>
    <message>
        <source>超出界限</source>
        <translation>Beyond limit</translation>
    </message>
    <message>
        <source>偏離時間積</source>
        <translation>Deviation-time</translation>
    </message>
    <message>
        <source>峰值時另一量</source>
        <translation>Other at peak</translation>
    </message>
    <message>
        <source>峰值時 MV</source>
        <translation>MV at peak</translation>
    </message>
    <message>
        <source>註</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>高</source>
        <translation>high</translation>
    </message>
    <message>
        <source>低</source>
        <translation>low</translation>
    </message>
    <message>
        <source>未結束</source>
        <translation>open</translation>
    </message>
    <message>
        <source>&gt; 24 h</source>
        <translation>&gt; 24 h</translation>
    </message>
    <message>
        <source>平均動力學溫度 MKT %1 °C(區間 %2 – %3,覆蓋率 %4 %,算術平均 %5 °C)</source>
        <translation>Mean kinetic temperature %1 °C (window %2 – %3, coverage %4 %, arithmetic mean %5 °C)</translation>
    </message>
    <message>
        <source>平均動力學溫度 MKT:記錄沒有時間,無法計算。</source>
        <translation>Mean kinetic temperature: the records have no times; none can be made.</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>設定值</source>
        <translation>Set value</translation>
    </message>
    <message>
        <source>穩定時間</source>
        <translation>Settling time</translation>
    </message>
    <message>
        <source>過衝</source>
        <translation>Overshoot</translation>
    </message>
    <message>
        <source>過衝 %</source>
        <translation>Overshoot %</translation>
    </message>
    <message>
        <source>穩定後 PV − SV 平均</source>
        <translation>Mean PV − SV after settling</translation>
    </message>
    <message>
        <source>標準差</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>波動度 ±</source>
        <translation>Fluctuation ±</translation>
    </message>
    <message>
        <source>未穩定</source>
        <translation>not settled</translation>
    </message>
    <message>
        <source>允差帶:溫度 %1,濕度 %2。</source>
        <translation>Bands: temperature %1, humidity %2.</translation>
    </message>
    <message>
        <source>°C / %RH</source>
        <translation>°C / %RH</translation>
    </message>
    <message>
        <source>請在主圖上設游標 A 與 B。</source>
        <translation>Set cursors A and B on the main chart.</translation>
    </message>
    <message>
        <source>A:第 %1 筆 %2   B:第 %3 筆 %4</source>
        <translation>A: record %1 %2   B: record %3 %4</translation>
    </message>
    <message>
        <source>%1   Δt = %2</source>
        <translation>%1   Δt = %2</translation>
    </message>
    <message>
        <source>無時間</source>
        <translation>no time</translation>
    </message>
    <message>
        <source>報告…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>報告無法寫入:%1</source>
        <translation>The report cannot be written: %1</translation>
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
