//バイナリデータ[p.psp]
//SIZE[0 byte]


const unsigned char p[] = {
};
