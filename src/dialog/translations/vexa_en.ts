<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>数独の問題を一手ずつ解いて見せます。</source>
        <translation>Solves sudoku puzzles one step at a time, showing each step.</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>file</translation>
    </message>
    <message>
        <source>開くファイル。ダイアログに落としたときと同じく読み込みます (複数なら最初のもの)。</source>
        <translation>The file to open, loaded as a file dropped on the dialog is (of several, the first).</translation>
    </message>
    <message>
        <source>[ファイル...]</source>
        <translation>[file...]</translation>
    </message>
</context>
<context>
    <name>vexa::AboutDialog</name>
    <message>
        <source>Vexa バージョン %1</source>
        <translation>Vexa version %1</translation>
    </message>
    <message>
        <source>数独を一手ずつ解いて見せます</source>
        <translation>Sudoku, solved step by step</translation>
    </message>
    <message>
        <source>バージョン情報 Vexa</source>
        <translation>About Vexa</translation>
    </message>
</context>
<context>
    <name>vexa::FileMessages</name>
    <message>
        <source>データファイル(%s)の読み込み中にエラーが発生しました。</source>
        <translation>An error occurred while reading the data file (%s).</translation>
    </message>
    <message>
        <source>データファイル(%s)に保存できませんでした。ファイルは変更されていません。</source>
        <translation>Could not save to the data file (%s). The file has not been changed.</translation>
    </message>
    <message>
        <source>データファイル(%s)に数独の問題が見つかりません。</source>
        <translation>There is no sudoku puzzle in the data file (%s).</translation>
    </message>
    <message>
        <source>「%1」は数独問題ファイルとして読めません。</source>
        <translation>“%1” cannot be read as a sudoku puzzle file.</translation>
    </message>
    <message>
        <source>画像ファイル(%s)に保存できませんでした。ファイルは変更されていません。</source>
        <translation>Could not save the picture file (%s). The file has not been changed.</translation>
    </message>
    <message>
        <source>「%1」には保存できません。画像のファイル名は .png (PNG 画像) か .pdf (PDF 文書) で終えてください。</source>
        <translation>Cannot save to “%1”. End the picture’s file name in .png (PNG image) or .pdf (PDF document).</translation>
    </message>
    <message>
        <source>印刷できませんでした。</source>
        <translation>Could not print.</translation>
    </message>
    <message>
        <source>ファイル(%s)に印刷できませんでした。</source>
        <translation>Could not print to the file (%s).</translation>
    </message>
</context>
<context>
    <name>vexa::MainDialog</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>数独問題を解きます</source>
        <translation>Solves sudoku puzzles</translation>
    </message>
    <message>
        <source>解 析 開 始</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>解法レベル</source>
        <translation>Solve level</translation>
    </message>
    <message>
        <source>問題レベル</source>
        <translation>Puzzle level</translation>
    </message>
    <message>
        <source>読込み</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>初期化</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>バージョン情報 Vexa(&amp;A)...</source>
        <translation>&amp;About Vexa...</translation>
    </message>
    <message>
        <source>新しい問題</source>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>レベル 0 (シングル)</source>
        <translation>Level 0 (singles)</translation>
    </message>
    <message>
        <source>レベル 1 (行・列の隠れペア)</source>
        <translation>Level 1 (hidden pairs in rows and columns)</translation>
    </message>
    <message>
        <source>レベル 2 (ボックスの隠れペア)</source>
        <translation>Level 2 (hidden pairs in boxes)</translation>
    </message>
    <message>
        <source>レベル 3 (全探索)</source>
        <translation>Level 3 (full search)</translation>
    </message>
    <message>
        <source>候補を表示</source>
        <translation>Show candidates</translation>
    </message>
    <message>
        <source>解の数</source>
        <translation>Solutions</translation>
    </message>
    <message>
        <source>前の解</source>
        <translation>Previous solution</translation>
    </message>
    <message>
        <source>次の解</source>
        <translation>Next solution</translation>
    </message>
    <message>
        <source>行の上限なしで探索</source>
        <translation>Search past the row limit</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>読込み</source>
        <comment>undo step</comment>
        <translation>Open</translation>
    </message>
    <message>
        <source>ドロップ</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>元に戻す: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Typing</translation>
    </message>
    <message>
        <source>解析</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>解析 (レベル %1)</source>
        <translation>Analyse (level %1)</translation>
    </message>
    <message>
        <source>初期化</source>
        <comment>undo step</comment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>新しい問題</source>
        <comment>undo step</comment>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>最後まで解析</source>
        <translation>Solve to the end</translation>
    </message>
    <message>
        <source>印刷...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>画面を印刷...</source>
        <translation>Print as shown...</translation>
    </message>
    <message>
        <source>画像として保存...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>画面を画像として保存...</source>
        <translation>Save picture as shown...</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
</context>
<context>
    <name>vexa::PuzzleFileDialog</name>
    <message>
        <source>数独問題ファイル (*.sdk)</source>
        <translation>Sudoku puzzle files (*.sdk)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>PDF 文書 (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
</context>
<context>
    <name>vexa::ui::ConflictMarks</name>
    <message>
        <source>%1 行目に %2 が %3 個あります。</source>
        <translation>Row %1 holds %3 %2s.</translation>
    </message>
    <message>
        <source>%1 列目に %2 が %3 個あります。</source>
        <translation>Column %1 holds %3 %2s.</translation>
    </message>
    <message>
        <source>%1 番目のブロックに %2 が %3 個あります。</source>
        <translation>Box %1 holds %3 %2s.</translation>
    </message>
    <message>
        <source>2</source>
        <comment>count of a repeated digit</comment>
        <translation>two</translation>
    </message>
    <message>
        <source>3</source>
        <comment>count of a repeated digit</comment>
        <translation>three</translation>
    </message>
    <message>
        <source>4</source>
        <comment>count of a repeated digit</comment>
        <translation>four</translation>
    </message>
    <message>
        <source>5</source>
        <comment>count of a repeated digit</comment>
        <translation>five</translation>
    </message>
    <message>
        <source>6</source>
        <comment>count of a repeated digit</comment>
        <translation>six</translation>
    </message>
    <message>
        <source>7</source>
        <comment>count of a repeated digit</comment>
        <translation>seven</translation>
    </message>
    <message>
        <source>8</source>
        <comment>count of a repeated digit</comment>
        <translation>eight</translation>
    </message>
    <message>
        <source>9</source>
        <comment>count of a repeated digit</comment>
        <translation>nine</translation>
    </message>
</context>
<context>
    <name>vexa::ui::ProgressWindow</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>探索中</source>
        <translation>Searching</translation>
    </message>
    <message>
        <source>見つけた解:</source>
        <translation>Solutions found:</translation>
    </message>
    <message>
        <source>解答記録ファイル:</source>
        <translation>Solution record:</translation>
    </message>
    <message>
        <source>経過時間:</source>
        <translation>Time elapsed:</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 個</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
</context>
</TS>
