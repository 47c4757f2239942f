% BITMAP.PSC - prolog of the screen hardcopy (HCn.EPS), copied into every dump.
% Bar: x y width height -> fills that rectangle in the current grey.
/Bar {
  4 2 roll moveto
  1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath fill
} bind def
% boxes: x y width height grey -> fills the rectangle in that grey.
/boxes { gsave setgray Bar grestore } bind def
% The screen's code page 437 on the glyphs of Courier; characters it lacks stay empty.
/Cp437 256 array def
0 1 255 { Cp437 exch /.notdef put } for
32 1 126 { dup StandardEncoding exch get Cp437 3 1 roll put } for
Cp437 39 /quotesingle put
Cp437 96 /grave put
/Cp437Names { { Cp437 2 index 3 -1 roll put 1 add } forall pop } def
128 [/Ccedilla /udieresis /eacute /acircumflex /adieresis /agrave /aring /ccedilla
     /ecircumflex /edieresis /egrave /idieresis /icircumflex /igrave /Adieresis /Aring
     /Eacute /ae /AE /ocircumflex /odieresis /ograve /ucircumflex /ugrave
     /ydieresis /Odieresis /Udieresis /cent /sterling /yen /.notdef /florin
     /aacute /iacute /oacute /uacute /ntilde /Ntilde /ordfeminine /ordmasculine
     /questiondown /.notdef /logicalnot /onehalf /onequarter /exclamdown /guillemotleft
     /guillemotright] Cp437Names
224 [/.notdef /germandbls /.notdef /.notdef /.notdef /.notdef /mu /.notdef
     /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef
     /.notdef /plusminus /.notdef /.notdef /.notdef /.notdef /divide /.notdef
     /degree /periodcentered /periodcentered /.notdef /.notdef /twosuperior /.notdef
     /space] Cp437Names
/BitmapCp437 /Courier findfont
dup length dict begin
  { 1 index /FID ne { def } { pop pop } ifelse } forall
  /Encoding Cp437 def
  currentdict
end
definefont pop
% Bitmap: every character is one screen cell, 500 x 1000 units, and advances 5 units at
% the size 10.01; letters come from Courier, lines and blocks are drawn.
/Bitmap 24 dict dup begin
  /FontType 3 def
  /FontMatrix [1 1001 div 0 0 1 1001 div 0 0] def
  /FontBBox [0 0 500 1000] def
  /Encoding 256 array def
  0 1 255 { Encoding exch /.notdef put } for
  /Base /BitmapCp437 findfont [833.333 0 0 1100 0 0] makefont def
  /Letter { 1 string dup 0 4 -1 roll put Base setfont 0 250 moveto show } def
  % The arms of the box-drawing characters from the cell's centre: single, double.
  /L1 { 0 465 285 70 Bar } def
  /R1 { 215 465 285 70 Bar } def
  /U1 { 215 465 70 535 Bar } def
  /D1 { 215 0 70 535 Bar } def
  /L2 { 0 370 380 60 Bar 0 570 380 60 Bar } def
  /R2 { 120 370 380 60 Bar 120 570 380 60 Bar } def
  /U2 { 120 370 60 630 Bar 320 370 60 630 Bar } def
  /D2 { 120 0 60 630 Bar 320 0 60 630 Bar } def
  /Glyphs 64 dict def
  Glyphs begin
    16#B0 { 0 100 900 { 0 exch 500 25 Bar } for } def
    16#B1 { 0 100 900 { 0 exch 500 50 Bar } for } def
    16#B2 { 0 100 900 { 0 exch 500 75 Bar } for } def
    16#B3 { U1 D1 } def  16#B4 { L1 U1 D1 } def  16#B5 { L2 U1 D1 } def
    16#B6 { L1 U2 D2 } def  16#B7 { L1 D2 } def  16#B8 { L2 D1 } def
    16#B9 { L2 U2 D2 } def  16#BA { U2 D2 } def  16#BB { L2 D2 } def
    16#BC { L2 U2 } def  16#BD { L1 U2 } def  16#BE { L2 U1 } def
    16#BF { L1 D1 } def  16#C0 { R1 U1 } def  16#C1 { L1 R1 U1 } def
    16#C2 { L1 R1 D1 } def  16#C3 { R1 U1 D1 } def  16#C4 { L1 R1 } def
    16#C5 { L1 R1 U1 D1 } def  16#C6 { R2 U1 D1 } def  16#C7 { R1 U2 D2 } def
    16#C8 { R2 U2 } def  16#C9 { R2 D2 } def  16#CA { L2 R2 U2 } def
    16#CB { L2 R2 D2 } def  16#CC { R2 U2 D2 } def  16#CD { L2 R2 } def
    16#CE { L2 R2 U2 D2 } def  16#CF { L2 R2 U1 } def  16#D0 { L1 R1 U2 } def
    16#D1 { L2 R2 D1 } def  16#D2 { L1 R1 D2 } def  16#D3 { R1 U2 } def
    16#D4 { R2 U1 } def  16#D5 { R2 D1 } def  16#D6 { R1 D2 } def
    16#D7 { L1 R1 U2 D2 } def  16#D8 { L2 R2 U1 D1 } def  16#D9 { L1 U1 } def
    16#DA { R1 D1 } def
    16#DB { 0 0 500 1000 Bar } def
    16#DC { 0 0 500 500 Bar } def
    16#DD { 0 0 250 1000 Bar } def
    16#DE { 250 0 250 1000 Bar } def
    16#DF { 0 500 500 500 Bar } def
    16#FE { 125 350 250 300 Bar } def
  end
  /BuildChar {
    exch begin
    500 0 setcharwidth
    Glyphs 1 index known { Glyphs exch get exec } { Letter } ifelse
    end
  } bind def
end
definefont pop
