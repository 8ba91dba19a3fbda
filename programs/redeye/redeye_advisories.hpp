// The advisories of redeye_consult, one for each conclusion key of the rules.
#pragma once

#include <string_view>

#include "consult/engine/records.hpp"

// Each text is laid out one screen line per source line; the advisory window holds 77
// columns. Paged advisories keep one array per page.
namespace redeye_advisory_texts {

// A row of redeye_advisories, at the end, joins a conclusion key to its text: this array is passed
// whole for "Nag", while longer advisories pass a braced list of pages. The array takes its length
// from its rows, so a row can be added without changing a count, but a forgotten comma makes the
// compiler join two neighbouring literals into one long row. The pressures overlap on purpose of
// the wording: 58 mm Hg lies in the mild range, high 40s to 60s, yet is already above the 50 or 55
// where drops alone usually do not suffice.
inline constexpr std::string_view nag[] = {
    "     You have described NARROW ANGLE GLAUCOMA. ",
    "",
    "     The classic signs are a unilateral mid-dilated pupil, circumcorneal",
    " injection, a steamy cornea and a shallow anterior chamber angle. The",
    " patient has pain on one side, with or without a headache, and may be",
    " nauseated. With a pressure of usually 60 mm Hg or more, an arteriole",
    " pulse is seen at the nerve head.",
    "",
    "     Be aware that the presentation can be mild: the patient may report",
    " only blurred vision, with a mid-dilated pupil. The tonometer is then",
    " your best clue; the pressure is usually in the high 40s to 60s mm Hg,",
    " or more.",
    "",
    "     The first task is to lower the pressure. Above 50 or 55 mm Hg,",
    " drops alone usually do not suffice, and an intravenous mannitol",
    " solution is needed.",
    "     This condition needs quick attention to save the optic nerve and",
    " the visual field.",
    "",
};

// First of two pages under the key "Iritis". Its closing sentence promises the treatment on the
// next page, so it holds only while the table lists this array before iritis_page_2 and the
// treatment stays there. The break after it has its own prompt, set in the table row and not in
// this text.
inline constexpr std::string_view iritis_page_1[] = {
    "   The impression here is IRITIS. ",
    "",
    "     The keys to the diagnosis are the evaluation of the anterior chamber",
    " for cells and flare, and the patient's own account of the pain. The pain of",
    " iritis is usually mild and dull, and the patient often describes it as",
    " being like the pain of a previous attack, so ask whether there has been",
    " one.",
    "     Be aware that iritis may be the ocular sign of a systemic disease. An",
    " inflammatory, rheumatoid or collagen disease may first show itself in the",
    " eye as an iritis.",
    "     The treatment follows on the next page.",
    "",
};

// Second and last page of "Iritis", so its entry in the table gives no prompt. It opens directly
// with the treatment and does not name the condition again, which means it reads correctly only
// after page 1. The pupil is described in two stages, normal early and miotic once synechiae form,
// so a normal pupil does not contradict the impression.
inline constexpr std::string_view iritis_page_2[] = {
    "   Treatment involves dilation to reduce synechiae formation, cycloplegia",
    " to rest the ciliary body and ease the pain, and a steroid to reduce the",
    " inflammation. The intraocular pressure may be low or normal. The pupil may",
    " be normal early on; once synechiae form, it becomes miotic and reacts",
    " poorly.",
    "",
    "     Trauma and corneal abrasion are other causes of iritis, so ask the",
    " patient about a recent injury to the eye. A chronic iritis calls for a",
    " systemic medical work-up to find its cause.",
    "",
};

// Single page for the key "Gono". The membrane or pseudomembrane named here is also one of the
// findings that bact_page_2 asks the practitioner to look for before returning to the program, so
// a change to these signs should be checked against that page. The silver nitrate line concerns
// prevention at birth; the advice for the present patient is the referral in the last paragraph.
inline constexpr std::string_view gono[] = {
    "   This may be a case of GONOCOCCUS.",
    "",
    "     Gonococcal conjunctivitis presents with a purulent",
    " discharge, a membrane or a pseudomembrane and a swollen",
    " preauricular node; the lids may be swollen as well. Without",
    " treatment, a ring ulcer at the margin of the cornea can result.",
    "     The organism is the cause of ophthalmia neonatorum, which",
    " is prevented by instilling 1% silver nitrate at birth. In",
    " adults the infection usually comes from the genito-urinary",
    " tract.",
    "",
    "     This patient needs systemic medical treatment; please refer",
    " accordingly.",
    "",
};

// One key, "Pneu_weeks", covers two organisms, because the text leaves it to a laboratory test to
// separate them; the petechial hemorrhages only lean towards pneumococcus. Keep the urgent advice
// about an ulcer on this page: the practitioner then meets it before the page break, and page 2
// does not repeat it.
inline constexpr std::string_view pneu_weeks_page_1[] = {
    "     You have described a bacterial infection that may be either ",
    " PNEUMOCOCCUS or the KOCH-WEEKS bacillus.",
    "",
    "     The best way to tell the two organisms apart is a laboratory",
    " test. Petechial hemorrhages of the upper bulbar conjunctiva point",
    " to pneumococcus, so lift the upper lid and look for them.",
    " Chemosis, preauricular adenopathy and follicles often come with a",
    " pneumococcal infection.",
    "     Remember that this entity is contagious.",
    "     A pneumococcal ulcer can only form where the corneal",
    " epithelium is broken. Ask the patient about a recent abrasion or a",
    " foreign body in the eye, and examine the cornea for a break in the",
    " epithelium.",
    "     If an ulcer is present, the case becomes a medical eye",
    " emergency and must be treated as one without delay.",
    "     More information follows on the next page.",
    "",
};

// Continues pneu_weeks_page_1 and speaks of pneumococcus alone, with nothing further on
// Koch-Weeks. The opening word "Finally" depends on page 1 having been read first, so the two
// entries in the table cannot be swapped without rewording.
inline constexpr std::string_view pneu_weeks_page_2[] = {
    "     Finally, pneumococcus is found in the normal flora of the conjunctiva",
    " and seldom causes a chronic conjunctivitis. Elsewhere in the body, however,",
    " pneumococcus causes systemic infections such as meningitis, endocarditis,",
    " otitis and sinusitis, and the patient's general health should be kept in",
    " mind.",
    "",
};

// Trachoma is discussed inside this text and has no key of its own in the table, so the
// practitioner has to separate the two here: genito-urinary involvement speaks for chlamydia, and
// laboratory tests decide. The superior limbus is also where the slk text places its findings, but
// that text names neither follicles nor adenopathy.
inline constexpr std::string_view chlamydia[] = {
    "   Your differential  diagnosis  should  include  CHLAMYDIA  in  this  case.",
    "",
    "     The TRIC agent is venereal and is seen in young adults, who may",
    " also have a urethritis or a cervicitis; ask the patient about the",
    " symptoms of either. A keratitis is found in 60% to 80% of cases,",
    " with micropannus at the superior limbus, large follicles and",
    " chemosis. In severe cases a preauricular adenopathy is found as",
    " well.",
    "     Consider trachoma in the differential diagnosis. It has no genito-urinary",
    " involvement and is rare in the United States. Both conditions",
    " involve the superior cornea, and both can scar the conjunctiva",
    " permanently, so look closely at the superior cornea and at the",
    " everted upper lid.",
    "     Laboratory tests are the way to tell the causes apart.",
    "",
};

// The general bacterial impression, first of two pages under "Bact". The numbers of the list are
// typed into the literals, so inserting an organism means renumbering the rows after it by hand.
// Item 3, Streptococcus pneumoniae, is the pneumococcus that also has a more specific advisory
// under "Pneu_weeks".
inline constexpr std::string_view bact_page_1[] = {
    "     BACTERIAL infection is your first consideration here.",
    "",
    "     A muco-purulent discharge with agglutination of the",
    " lids in the morning is the rule. A smear with laboratory",
    " analysis and sensitivity studies is advised. Most",
    " practitioners treat with a broad-spectrum antibiotic; if",
    " there is no improvement within three days, laboratory",
    " studies are definitely needed.",
    "",
    "     The common bacteria are:",
    "        1. Staphylococcus aureus",
    "        2. Staphylococcus epidermidis",
    "        3. Streptococcus pneumoniae",
    "        4. Haemophilus influenzae",
    "",
};

// This page sends the practitioner back through the questions, and the findings it names belong to
// other advisories: membranes and pseudomembranes appear in gono, petechial hemorrhages in
// pneu_weeks_page_1, and both in adenoviral_page_2. When one of those texts gains or loses such a
// sign, compare this list with it.
inline constexpr std::string_view bact_page_2[] = {
    " Review the signs and symptoms again and return to  this  program  with",
    " any new findings, such as membranes or pseudomembranes, petechial",
    " hemorrhages or corneal involvement, which may point to another",
    " cause. The answers you give then may lead to a different",
    " impression.",
    "",
    "     A corneal ulcer must be treated as a medical emergency.",
};

// Counterpart of vernal: both describe papillae under the upper lid, and contact lens wear is what
// separates them. The last paragraph lets the symptoms choose between two courses, wearing the
// lenses on or stopping them for a few months, and cromolyn and steroids belong to the second
// course only.
inline constexpr std::string_view gpc[] = {
    "   You have described a common contact lens complication called GPC.",
    "",
    "     Giant papillary conjunctivitis depends on the type of lens",
    " wear: it is most common with extended-wear lenses and least",
    " common with PMMA lenses. The first symptoms are a stringy",
    " mucus in the morning, movement of the lens and itching while",
    " the lenses are worn. In severe cases the lens rides up on the",
    " eye.",
    "     Evert the upper lid to see the papillae. The picture is",
    " like that of vernal conjunctivitis, but in a contact lens",
    " wearer.",
    "",
    "     Treatment: fit new daily-wear lenses, use a peroxide",
    " care system for soft lenses, and clean with enzymes as",
    " often as twice a week. The patient's symptoms decide",
    " whether the lenses can be worn on, or whether they must be",
    " stopped for a few months while cromolyn and steroids are",
    " given.",
    "",
};

// The text tells the practitioner to repeat the same answers but say yes to contact lens wear, and
// so reach the GPC advisory. That instruction relies on the questions and rules: if the contact
// lens question or the conditions of either conclusion change, run both answer sequences and check
// that this paragraph still holds.
inline constexpr std::string_view vernal[] = {
    "     You have described VERNAL CONJUNCTIVITIS. ",
    "",
    "     This is the springtime conjunctivitis of childhood. Giant papillae",
    " form on the superior palpebral conjunctiva, and the child complains of",
    " itching, mucus and a foreign body sensation, sometimes with sensitivity",
    " to light.",
    "     The upper lid must be everted to make the diagnosis: without",
    " eversion the giant papillae are not seen, and the condition can be",
    " missed.",
    "     GPC looks the same, but in a contact lens wearer. To compare the two",
    " impressions, run this program again with the same answers, and answer",
    " yes when asked whether the patient is a contact lens wearer.",
    "     Treatment follows the symptoms, with cromolyn and steroids as the",
    " symptoms require.",
    "",
};

// The treatment depends on severity: medical testing is for a severe or chronic allergy, and the
// systemic antihistamine, together with drops, for severely swollen lids. Lens solutions are also
// named as a cause in toxic and viral; the clue given here is that symptoms are worse after
// cleaning and disinfection.
inline constexpr std::string_view allergic[] = {
    "    ALLERGIC CONJUNCTIVITIS is your differential diagnosis here.",
    "",
    "     Itching, redness and swelling of the conjunctiva and of the lids are",
    " the classic complaints. Review the possible causes with the patient:",
    "        cosmetics and soaps, pets, plants and pollen, dust and mold,",
    "        drugs, eye drops and contact lens solutions.",
    "",
    "     A severe or chronic allergy calls for medical testing to find",
    " its cause. When the lids are severely swollen, a systemic",
    " antihistamine is advised, together with antihistamine drops in the",
    " eye.",
    "     Advise a contact lens wearer to use a hypoallergenic care system. Allergy",
    " to a lens solution shows circumcorneal injection and a corneal stain, with",
    " symptoms that are worse after cleaning and disinfection.",
    "",
};

// Indentation carries meaning in the treatment list. The dashed rows start at column 12 under
// headings at column 9, so a row belongs to the heading above it: antivirals to epithelial
// involvement, the four steroid rows to stromal involvement. Moving a row across a heading changes
// the advice, and splitting the list over the page break would part the cautions from the
// treatment they limit.
inline constexpr std::string_view herpes_s_page_1[] = {
    "    HERPES SIMPLEX may be your cause.",
    "",
    "     The classic triad is:",
    "        1. conjunctivitis or keratitis,",
    "        2. preauricular adenopathy,",
    "        3. reduced corneal sensitivity.",
    "",
    "     A corneal ulcer with less pain than you would expect points to",
    " herpes simplex. Check the corneal sensitivity in every such case.",
    "     Treatment:",
    "        With epithelial involvement:",
    "           - antivirals.",
    "        With stromal involvement:",
    "           - steroids, but only with extreme caution;",
    "           - never steroids alone;",
    "           - never stop the steroids quickly;",
    "           - reduce the steroids gradually.",
    "     Follow these cautions for as long as steroids are given. More on",
    " the care of this patient, contact lens wearers included, follows on the",
    " next page.",
};

// Second page of "Herpes_s", with the follow-up care that page 1 announces, contact lens wearers
// included. Lens wear is allowed again only after the ulcer has healed and stops at any flare-up;
// keep both conditions together, since either sentence alone would give incomplete advice.
inline constexpr std::string_view herpes_s_page_2[] = {
    "      You may want to  consider  having  a  corneal specialist evaluate the",
    " patient, because of the risk of scarring and of loss of vision that herpes",
    " simplex carries.",
    "",
    "     Contact lenses may be worn again after an ulcer has healed. Gas",
    " permeable lenses are preferred, and the cornea must be watched for",
    " neovascularization at every visit. At any flare-up, the lenses are stopped",
    " and the treatment begins at once; tell the patient to come back as soon as",
    " the eye turns red again.",
    "",
};

// First of two pages under "Adenoviral". The virus types, 8, 13 or 19 for adults and 2, 3 or 7 for
// children and young adults, are written out again in viral, so a correction here has to be made
// there too.
inline constexpr std::string_view adenoviral_page_1[] = {
    "     Your input suggests an ADENOVIRUS. ",
    "",
    "     The typical findings are:",
    "        1. follicles,",
    "        2. preauricular adenopathy,",
    "        3. subepithelial infiltrates,",
    "        4. tearing and sensitivity to light,",
    "        5. sometimes a flu-like fever and a sore throat.",
    "",
    "     Epidemic keratoconjunctivitis is seen in adults and is",
    " caused by adenovirus types 8, 13 or 19. Pharyngoconjunctival",
    " fever is seen in children and young adults and is caused by",
    " types 2, 3 or 7; these patients had a fever and a sore throat",
    " the week before.",
    "",
};

// The first row fills the 77 columns of the advisory window exactly, its trailing blank included,
// so one more character would exceed the width. Treatment appears only on this page, and the
// warning about lasting infiltrates is meant to be passed on when that treatment begins.
inline constexpr std::string_view adenoviral_page_2[] = {
    "     The common  findings  are  follicles,  subepithelial  infiltrates   and ",
    " preauricular adenopathy. Pseudomembranes, swelling of the lids and",
    " petechial hemorrhages may also be found. Treatment is with steroids. Be",
    " aware that the infiltrates can persist for months, or remain for good, and",
    " tell the patient so when the treatment begins.",
};

// The advice to wait a day or two stands under the condition that this is no emergency chemical
// burn. Keep that condition in front of the options when rewrapping the rows, because the text
// gives no separate instructions for a burn.
inline constexpr std::string_view toxic[] = {
    "    This condition may be a TOXIC reaction.",
    "",
    "     A toxic reaction to a contact lens product or to",
    " another chemical gives a watery eye, sometimes with",
    " chemosis, and a diffuse punctate staining of the cornea.",
    " The same staining is also seen in swimmers, so ask the",
    " patient about swimming pools as well.",
    "     Among the ocular drugs, pilocarpine, eserine and the",
    " topical anesthetics are common causes. Ask the patient",
    " about every drop, solution and chemical that has come into",
    " contact with the eye, and about the contact lens products",
    " in use.",
    "",
    "     If this is not an emergency chemical burn, treatment may be to",
    " wait a day or two, to give steroids and antibiotics, or to change",
    " the lens care system. Keep in mind that a secondary iritis can",
    " occur.",
    "",
    "     When you are uncertain, seek another opinion.",
    "",
};

// Told apart from the other contact lens advisories by location: here both injection and staining
// sit at the superior limbus, while toxic describes a diffuse staining of the cornea and allergic
// a circumcorneal injection.
inline constexpr std::string_view slk[] = {
    "     Your differential diagnosis should include SLK.",
    "",
    "     Superior limbic keratoconjunctivitis is more common in",
    " contact lens wearers. The injection and the staining are found",
    " at the superior limbus.",
    "     Treatment is either swabbing with silver nitrate or pressure",
    " patching with a bandage soft lens. A virus is the probable",
    " cause.",
    "",
};

// A separate conclusion from "Adenoviral", with its own key and a single page. It starts from the
// infiltrates, which may come from adenovirus or from contact lens solutions, and therefore adds a
// review of lenses and solutions that the adenoviral pages do not have. It also adds antibiotics
// to the steroids, against a secondary bacterial infection.
inline constexpr std::string_view viral[] = {
    "     The differential diagnosis includes VIRAL in this case.",
    "",
    "     Subepithelial infiltrates are an auto-immune response of the cornea.",
    " They are seen with adenovirus and with sensitivity to contact lens",
    " solutions.",
    "",
    "     Recall the other adenoviral findings: follicles, preauricular",
    " adenopathy, tearing and sensitivity to light. Adenovirus comes in",
    " two forms. In adults the infection comes from types 8, 13 or 19. In",
    " children and young adults it comes from types 2, 3 or 7, and",
    " these patients had flu symptoms a week or two before the eye",
    " turned red; ask about them.",
    "     In a contact lens wearer, problems with the fit of the lenses",
    " and sensitivity to the care solutions belong in the differential",
    " diagnosis, and the lenses and solutions in use should be",
    " reviewed.",
    "     Treatment is with steroids, together with antibiotics against",
    " a secondary bacterial infection.",
    "",
};

// The decongestant drop works as a test by elimination: redness that blanches was conjunctival,
// and what remains is episcleral. Steroids are reserved for severe discomfort, with aspirin as the
// ordinary treatment. Like iritis_page_1, the text asks about rheumatoid and collagen disease, but
// here the pain comes with movement of the eye.
inline constexpr std::string_view episcleritis[] = {
    "     EPISCLERITIS is considered here.",
    "",
    "     The injection is localized, and the patient has pain on",
    " movement of the eye. The deeper episcleral vessels are",
    " reddish-blue, while the conjunctival vessels are red: a drop of a",
    " decongestant blanches only the conjunctival vessels, and the",
    " episcleral injection remains.",
    "",
    "     A systemic cause, rheumatoid or collagen, is possible, so ask the",
    " patient about any such disease and its treatment.",
    "     Treatment is aspirin, together with a systemic work-up. For severe",
    " discomfort, steroids are given.",
    "",
};

// Recognised by place, the outer canthi and the skin of the lids; follicles are only a possible
// finding. A new advisory can follow this array, or stand anywhere above, as long as it is
// declared before the table that refers to it.
inline constexpr std::string_view morax[] = {
    "     Consider MORAX-AXENFELD diplobacillus in this case.",
    "",
    "     This is an angular blepharoconjunctivitis: the skin of",
    " the lids is red and flaky, and the injection is found at the",
    " outer canthi. It is caused by the Moraxella lacunata",
    " diplobacillus, in adults during the hot seasons. Follicles",
    " may be present. The condition is more common in hot and dry",
    " regions.",
    "",
};

}  // namespace redeye_advisory_texts

namespace redeye_tables {

// Keyed by conclusion key; the order changes nothing on the screen. A page's second field is
// the prompt of the page break that follows it.
inline constexpr consult::advisory redeye_advisories[] = {
    {"Nag", redeye_advisory_texts::nag},
    {"Iritis",
     {{redeye_advisory_texts::iritis_page_1, " PRESS THE SPACE BAR FOR MORE INFORMATION "},
      {redeye_advisory_texts::iritis_page_2}}},
    {"Gono", redeye_advisory_texts::gono},
    {"Pneu_weeks",
     {{redeye_advisory_texts::pneu_weeks_page_1, " PRESS SPACE BAR TO CONTINUE"},
      {redeye_advisory_texts::pneu_weeks_page_2}}},
    {"Chlamydia", redeye_advisory_texts::chlamydia},
    {"Bact",
     {{redeye_advisory_texts::bact_page_1, " PRESS THE SPACE BAR TO CONTINUE"},
      {redeye_advisory_texts::bact_page_2}}},
    {"GPC", redeye_advisory_texts::gpc},
    {"Vernal", redeye_advisory_texts::vernal},
    {"Allergic", redeye_advisory_texts::allergic},
    {"Herpes_s",
     {{redeye_advisory_texts::herpes_s_page_1, " PRESS THE SPACE BAR TO CONTINIUE "},
      {redeye_advisory_texts::herpes_s_page_2}}},
    {"Adenoviral",
     {{redeye_advisory_texts::adenoviral_page_1, " PRESS THE SPACE BAR TO CONTINUE"},
      {redeye_advisory_texts::adenoviral_page_2}}},
    {"Toxic", redeye_advisory_texts::toxic},
    {"SLK", redeye_advisory_texts::slk},
    {"Viral", redeye_advisory_texts::viral},
    {"Episcleritis", redeye_advisory_texts::episcleritis},
    {"Morax", redeye_advisory_texts::morax},
};

}  // namespace redeye_tables

using redeye_tables::redeye_advisories;
