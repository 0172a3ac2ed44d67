//バイナリデータ[blank.pgd]
//SIZE[0 byte]


//FRAMES[0 x 44 byte]
const unsigned char blank[0][44] = {
};
const unsigned short blank_cells[0] = {};
