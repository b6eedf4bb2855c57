<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
    <name>vexa::EngineMessages</name>
    <message>
        <source>すべての数字は入力されています。</source>
        <translation>Every cell is already filled in.</translation>
    </message>
    <message>
        <source>非常に難しい問題です</source>
        <translation>This is a very hard puzzle.</translation>
    </message>
    <message>
        <source>最終プログラム発動します</source>
        <translation>Falling back on the last resort: a full search.</translation>
    </message>
    <message>
        <source>できました。</source>
        <translation>Solved.</translation>
    </message>
    <message>
        <source>無&#x3000;理！！</source>
        <translation>Could not solve it!!</translation>
    </message>
    <message>
        <source>配列エラーです。</source>
        <translation>Internal error: an array is out of range.</translation>
    </message>
    <message>
        <source>処理能力を超えました（仮数配列オーバー）。</source>
        <translation>Too much to handle: the table of trial patterns is full.</translation>
    </message>
    <message>
        <source>解答記録ファィルが開けませんでした。</source>
        <translation>Could not open the solution record file.</translation>
    </message>
    <message>
        <source>解答記録ファイルに記録できなかった解が %d 個あります。</source>
        <translation>Solutions that could not be written to the solution record file: %d.</translation>
    </message>
    <message>
        <source>探索を中止しました。記録した解は %d 個です。</source>
        <translation>Search stopped. Solutions recorded: %d.</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>0 から 9 までの整数を入力してください。</source>
        <translation>Please enter a whole number from 0 to 9.</translation>
    </message>
    <message>
        <source>クリップボードに数独の問題が見つかりません。
問題は 1 行に 81 マス、または 9 マスずつ 9 行で書き、数字は 1 から 9、空きマスは 0 . - * x _ のどれか 1 種類の記号にしてください。</source>
        <translation>There is no sudoku puzzle on the clipboard.
Write a puzzle as 81 cells on one line, or as 9 lines of 9 cells, with the digits 1 to 9 and one kind of mark for the empty cells: 0 . - * x or _.</translation>
    </message>
    <message>
        <source>データファイル(%s)が開けません。
</source>
        <translation>Cannot open the data file (%s).
</translation>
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
        <source>%1 行 %2 列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>%1 行目</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>%1 列目</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>%1 番目のブロック</source>
        <translation>box %1</translation>
    </message>
    <message>
        <source>このマスに残った候補は %1 だけです。</source>
        <translation>%1 is the only candidate left in this cell.</translation>
    </message>
    <message>
        <source>%1 行目で %2 が入るマスはここだけです。</source>
        <translation>In row %1, this is the only cell where %2 fits.</translation>
    </message>
    <message>
        <source>%1 列目で %2 が入るマスはここだけです。</source>
        <translation>In column %1, this is the only cell where %2 fits.</translation>
    </message>
    <message>
        <source>%1 番目のブロックで %2 が入るマスはここだけです。</source>
        <translation>In box %1, this is the only cell where %2 fits.</translation>
    </message>
    <message>
        <source>（解法レベル %1 で確定）</source>
        <translation> (placed at solve level %1)</translation>
    </message>
    <message>
        <source>%1 を除外: %2の %3 と %4 は %5・%6 の 2 マスにしか入りません（隠れペア）。</source>
        <translation>%1 ruled out: in %2, %3 and %4 can only go in %5 and %6 (a hidden pair).</translation>
    </message>
    <message>
        <source>候補を表示</source>
        <translation>Show candidates</translation>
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
